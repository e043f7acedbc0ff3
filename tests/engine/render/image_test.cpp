/*
 * Checks how Image stores pixels and how its PNG saving, loading and decoding behave, including on
 * bad input. The save tests go through savePng and loadPng, while the decoding tests start from
 * bytes that libpng encodes directly, so a mistake shared by the engine's writer and reader cannot
 * cancel out. Damaged inputs are made by patching a good encoding, with the header checksum
 * recomputed where the header's values are what is being tested. Tests that touch the disk share a
 * fixture that makes a folder before each one and deletes it afterwards.
 */
#include "engine/Image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class ImageFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name keep the tests of one run apart; the process id keeps two runs on
        // the same machine from deleting each other's files.
        m_dir = fs::temp_directory_path() / (std::string("brimwell-image-") + info->test_suite_name() + "-" +
                                             info->name() + "-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        // Opening truncates what an earlier call wrote, so one name can be reused in a loop. The
        // stream closes when it goes out of scope, so the bytes are flushed before the caller
        // reads the file.
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    fs::path m_dir;
};

// Encodes `pixels` in the given libpng simplified format; a fixture maker independent of the
// code under test.
std::vector<std::uint8_t> encodeWithLibpng(int width, int height, png_uint_32 format, const void* pixels,
                                           const void* colormap = nullptr, int colormapEntries = 0) {
    // libpng's simplified API expects a zeroed structure with its version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = format;
    image.colormap_entries = png_uint_32(colormapEntries);
    png_alloc_size_t size = 0;
    // With no buffer this call only works out the size; the second one encodes. The first 0 keeps
    // 16-bit input at 16 bits, and the 0 after `pixels` lets libpng derive the row stride from
    // width and format. A failure gives an empty vector, which callers must check for.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colormap)) return {};
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, colormap)) return {};
    // The second call stores the number of bytes it really wrote in `size`.
    bytes.resize(size);
    return bytes;
}

// The colours under low alpha matter: {1, 2, 3, 4} and {0, 0, 255, 0} would lose their colour if
// anything on the way premultiplied by alpha, since 3 * 4 / 255 rounds to 0.
Image checkerboard() {
    Image image(3, 2);
    image.setPixel(0, 0, {255, 0, 0, 255});
    image.setPixel(1, 0, {0, 255, 0, 128});
    image.setPixel(2, 0, {0, 0, 255, 0});
    image.setPixel(0, 1, {10, 20, 30, 40});
    image.setPixel(1, 1, {200, 100, 50, 255});
    image.setPixel(2, 1, {1, 2, 3, 4});
    return image;
}

TEST(Image, FillAndBoundsCheckedAccess) {
    Image image(2, 3, {1, 2, 3, 4});
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.height(), 3);
    EXPECT_EQ(image.pixel(1, 2), (Rgba{1, 2, 3, 4}));
    image.setPixel(5, 5, {9, 9, 9, 9}); // ignored
    image.setPixel(-1, 0, {9, 9, 9, 9});
    // Reading outside the 2 x 3 picture gives a default Rgba instead of touching memory, on the
    // negative side as well.
    EXPECT_EQ(image.pixel(5, 5), Rgba{});
    EXPECT_EQ(image.pixel(0, -1), Rgba{});
    // One side that is zero or negative is enough to make the picture empty, whatever the other
    // side is.
    EXPECT_TRUE(Image(-4, 10).empty());
    EXPECT_TRUE(Image(0, 10).empty());
}

TEST_F(ImageFiles, SaveWithAlphaReadsBackTheSamePixels) {
    Image original = checkerboard();
    std::string error;
    ASSERT_TRUE(original.savePng(path("rgba.png"), true, &error)) << error;
    std::optional<Image> back = Image::loadPng(path("rgba.png"), &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(back->pixel(x, y), original.pixel(x, y)) << x << "," << y;
}

TEST_F(ImageFiles, SaveWithoutAlphaDropsIt) {
    Image original = checkerboard();
    ASSERT_TRUE(original.savePng(path("rgb.png"), false));
    // The file itself is RGB: libpng reports three channels.
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&info, path("rgb.png").c_str()));
    // Checked in the file's header, because loadPng fills in alpha 255 for an RGB file and its
    // result could not tell whether the file stored an alpha channel.
    EXPECT_EQ(info.format & PNG_FORMAT_FLAG_ALPHA, 0u);
    // The read is begun but never finished, so libpng's reading state has to be released by hand.
    png_image_free(&info);

    std::optional<Image> back = Image::loadPng(path("rgb.png"));
    ASSERT_TRUE(back);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            Rgba o = original.pixel(x, y);
            // Alpha is discarded, not blended: the fully transparent {0, 0, 255, 0} comes back as
            // {0, 0, 255, 255}.
            EXPECT_EQ(back->pixel(x, y), (Rgba{o.r, o.g, o.b, 255})) << x << "," << y;
        }
}

TEST_F(ImageFiles, SavingFailsCleanly) {
    std::string error;
    EXPECT_FALSE(checkerboard().savePng(path("no such folder/x.png"), true, &error));
    EXPECT_NE(error.find("x.png"), std::string::npos) << error;
    // Without this the message of the first failure would satisfy the check on the second.
    error.clear();
    EXPECT_FALSE(Image().savePng(path("empty.png"), true, &error));
    EXPECT_FALSE(error.empty());
    // A refused save must not leave an empty or partial file behind.
    EXPECT_FALSE(fs::exists(path("empty.png")));
}

TEST(ImageDecode, EveryColourTypeBecomesRgba8) {
    const std::uint8_t gray[] = {0, 128, 255};
    const std::uint8_t grayAlpha[] = {0, 10, 128, 20, 255, 30};
    const std::uint8_t rgb[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // This format is linear light with premultiplied alpha. Each pixel has either full alpha or
    // black colour, so undoing the premultiplication changes nothing. 0x8080 is 128 * 257 and must
    // come back as 128: samples are only cut to 8 bits, as a conversion to sRGB would give about
    // 188.
    const std::uint16_t rgba16[] = {0, 65535, 0x8080, 65535, 0, 0, 0, 0x8080, 65535, 65535, 65535, 65535};
    const std::uint8_t paletteIndices[] = {1, 0, 1};
    // Two entries of four bytes each. Indices 1, 0, 1 pick the opaque entry, the transparent one
    // and the opaque one again; the transparent entry must keep its colour 10, 20, 30.
    const std::uint8_t palette[] = {10, 20, 30, 0, 40, 50, 60, 255};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        Rgba expected[3];
    };
    const Case cases[] = {
        {"gray",
         encodeWithLibpng(3, 1, PNG_FORMAT_GRAY, gray),
         {{0, 0, 0, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}}},
        {"gray+alpha",
         encodeWithLibpng(3, 1, PNG_FORMAT_GA, grayAlpha),
         {{0, 0, 0, 10}, {128, 128, 128, 20}, {255, 255, 255, 30}}},
        {"rgb",
         encodeWithLibpng(3, 1, PNG_FORMAT_RGB, rgb),
         {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}}},
        {"16-bit",
         encodeWithLibpng(3, 1, PNG_FORMAT_LINEAR_RGB_ALPHA, rgba16),
         {{0, 255, 128, 255}, {0, 0, 0, 128}, {255, 255, 255, 255}}},
        {"palette+tRNS",
         encodeWithLibpng(3, 1, PNG_FORMAT_RGBA_COLORMAP, paletteIndices, palette, 2),
         {{40, 50, 60, 255}, {10, 20, 30, 0}, {40, 50, 60, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty vector means the encoder failed, which should not be mistaken for a decoding
        // fault.
        ASSERT_FALSE(c.bytes.empty());
        std::string error;
        std::optional<Image> image = Image::decodePng(c.bytes, &error);
        ASSERT_TRUE(image) << error;
        ASSERT_EQ(image->width(), 3);
        ASSERT_EQ(image->height(), 1);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image->pixel(x, 0), c.expected[x]) << x;
    }
}

// The CRC-32 that PNG chunks carry, one bit at a time: it starts from all ones and is inverted at
// the end. `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the
// polynomial is mixed in only when a 1 is shifted out.
std::uint32_t crc32Of(const std::uint8_t* data, std::size_t length) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores integers with the high byte first: 60000 is 0xEA60 and becomes 00 00 EA 60. The four
// bytes from `at` on must already exist.
void putBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (24 - 8 * i));
}

TEST_F(ImageFiles, BadFilesFailWithAReason) {
    const std::uint8_t rgba[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::vector<std::uint8_t> good = encodeWithLibpng(2, 2, PNG_FORMAT_RGBA, rgba);
    ASSERT_GT(good.size(), 60u);

    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    // Eight bytes are exactly the PNG signature, with no chunk after it.
    std::vector<std::uint8_t> headerOnly(good.begin(), good.begin() + 8);
    std::vector<std::uint8_t> badCrc = good;
    // The file ends with a 12-byte IEND chunk, preceded by the 4-byte checksum of the image data,
    // so 20 from the end falls in the data itself.
    badCrc[badCrc.size() - 20] ^= 0x5a; // inside the image data
    // A valid header (correct checksum) that claims 60000 x 60000 pixels.
    std::vector<std::uint8_t> huge = good;
    // After the 8-byte signature and the 4-byte chunk length, the chunk type starts at 12, the
    // width at 16, the height at 20 and the checksum at 29. The checksum covers 17 bytes: 4 of
    // type and 13 of header data. It is renewed so that the size is refused, not the checksum. At
    // four bytes a pixel this picture would need 14.4 billion bytes.
    putBigEndian(huge, 16, 60000);
    putBigEndian(huge, 20, 60000);
    putBigEndian(huge, 29, crc32Of(&huge[12], 17));
    std::vector<std::uint8_t> zeroWidth = good;
    putBigEndian(zeroWidth, 16, 0);
    putBigEndian(zeroWidth, 29, crc32Of(&zeroWidth[12], 17));
    std::string text = "this is not a picture at all";

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", std::vector<std::uint8_t>(text.begin(), text.end())},
        {"signature only", headerOnly},
        {"truncated", truncated},
        {"bad checksum", badCrc},
        {"huge", huge},
        {"zero width", zeroWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Image::decodePng(c.bytes, &error));
        EXPECT_FALSE(error.empty());
        // The same bytes go through the file path too, where the message must also name the file.
        writeBytes("bad.png", c.bytes);
        error.clear();
        EXPECT_FALSE(Image::loadPng(path("bad.png"), &error));
        EXPECT_NE(error.find("bad.png"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Image::loadPng(path("missing.png"), &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
    EXPECT_FALSE(Image::loadPng(m_dir.string(), &error)) << "a folder is not a file";
    // The control: the failures above come from the damage and not from the picture they were made
    // from.
    EXPECT_TRUE(Image::decodePng(good)) << "the unspoiled file decodes";
}

} // namespace
} // namespace engine
