#include "engine/Image.h"

#include <png.h>

#include "engine/Files.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace engine {

namespace {

// Anything larger is refused before a byte is allocated: a hostile header may claim
// billions of pixels.
constexpr png_uint_32 kMaxSide = 16384;
constexpr std::size_t kMaxPixels = std::size_t(8192) * 8192;
// The largest side a PNG header may declare at all.
constexpr std::uint32_t kLargestSide = 0x7fffffff;

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::uint32_t bigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// What the size check made of the header chunk.
enum class HeaderJudgement { accepted, refused, later };

// Asks `accept` about the size the header chunk declares, before libpng reads on (it reads
// every chunk up to the pixels first). When the file does not start with a header chunk,
// the size is judged later, from what libpng finds.
// NOTE: libpng reads past unknown chunks ahead of the header, so such a file is still judged.
HeaderJudgement judgeHeader(const std::vector<std::uint8_t>& bytes, const Image::SizeCheck& accept,
                            std::string& why) {
    constexpr std::size_t kHeaderEnd = 8 + 8 + 8; // signature, length and type, width and height
    if (!accept) return HeaderJudgement::accepted;
    if (bytes.size() < kHeaderEnd || bigEndianAt(bytes, 8) != 13 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return HeaderJudgement::later;
    const std::uint32_t width = bigEndianAt(bytes, 16);
    const std::uint32_t height = bigEndianAt(bytes, 20);
    if (width > kLargestSide || height > kLargestSide) return HeaderJudgement::later; // libpng refuses it
    if (accept(int(width), int(height), why)) return HeaderJudgement::accepted;
    if (why.empty()) why = "image refused";
    return HeaderJudgement::refused;
}

// WARNING: libpng reports errors by longjmp. Every function that installs a jump point
// below keeps only trivially destructible locals between the setjmp and the libpng calls,
// so a jump never skips a destructor; C++ objects (the output vector) live in the caller.
struct PngContext {
    char message[256] = {};
    std::jmp_buf jump;
};

[[noreturn]] void onPngError(png_structp png, png_const_charp text) {
    auto* context = static_cast<PngContext*>(png_get_error_ptr(png));
    std::snprintf(context->message, sizeof context->message, "%s", text ? text : "unknown libpng error");
    std::longjmp(context->jump, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

struct MemoryReader {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->offset) png_error(png, "file is truncated");
    std::memcpy(out, reader->bytes + reader->offset, length);
    reader->offset += length;
}

struct DecodeHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
};

// Reads the header and sets up conversion to RGBA8. Returns false with the context's
// message (or `sizeError`) on failure; the caller then sizes the pixels and reads the rows.
// `lateCheck`, when given, judges the size that libpng read.
bool decodeInto(png_structp png, png_infop info, PngContext& context, MemoryReader& reader,
                DecodeHeader& header, std::string& sizeError, const Image::SizeCheck* lateCheck) {
    if (setjmp(context.jump)) return false;
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        std::size_t(width) * height > kMaxPixels) {
        sizeError =
            "image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is too large";
        return false;
    }
    if (lateCheck && !(*lateCheck)(int(width), int(height), sizeError)) {
        if (sizeError.empty()) sizeError = "image refused";
        return false;
    }
    int colorType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    // NOTE: no gamma handling on purpose: the pixels are used exactly as stored.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA)) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4) {
        sizeError = "unsupported pixel layout";
        return false;
    }
    header.width = width;
    header.height = height;
    return true;
}

bool readRows(png_structp png, png_infop info, PngContext& context, png_bytepp rows) {
    if (setjmp(context.jump)) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

void appendToBuffer(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

bool encodeRows(png_structp png, png_infop info, PngContext& context, std::vector<std::uint8_t>& out,
                png_uint_32 width, png_uint_32 height, bool withAlpha, png_bytepp rows) {
    if (setjmp(context.jump)) return false;
    png_set_write_fn(png, &out, appendToBuffer, flushNothing);
    png_set_IHDR(png, info, width, height, 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

} // namespace

Image::Image(int width, int height, Rgba fill) {
    if (width <= 0 || height <= 0) return;
    m_width = width;
    m_height = height;
    m_pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = fill.r;
        m_pixels[i + 1] = fill.g;
        m_pixels[i + 2] = fill.b;
        m_pixels[i + 3] = fill.a;
    }
}

Rgba Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    const std::uint8_t* p = &m_pixels[(std::size_t(y) * std::size_t(m_width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Rgba value) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    std::uint8_t* p = &m_pixels[(std::size_t(y) * std::size_t(m_width) + std::size_t(x)) * 4];
    p[0] = value.r;
    p[1] = value.g;
    p[2] = value.b;
    p[3] = value.a;
}

std::optional<Image> Image::loadPng(const std::string& path, std::string* error, const SizeCheck& accept) {
    // NOTE: stdio rather than streams: a stream reading a folder throws instead of failing.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        setError(error, "cannot open \"" + path + "\": " + std::strerror(errno));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        setError(error, "cannot read \"" + path + "\"");
        return std::nullopt;
    }
    std::string why;
    std::optional<Image> image = decodePng(bytes, &why, accept);
    if (!image) setError(error, "\"" + path + "\": " + why);
    return image;
}

std::optional<Image> Image::decodePng(const std::vector<std::uint8_t>& bytes, std::string* error,
                                      const SizeCheck& accept) {
    if (bytes.empty()) {
        setError(error, "file is empty");
        return std::nullopt;
    }
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        setError(error, "not a PNG file");
        return std::nullopt;
    }
    std::string refused;
    const HeaderJudgement judgement = judgeHeader(bytes, accept, refused);
    if (judgement == HeaderJudgement::refused) {
        setError(error, refused);
        return std::nullopt;
    }
    PngContext context;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &context, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        if (png) png_destroy_read_struct(&png, nullptr, nullptr);
        setError(error, "out of memory");
        return std::nullopt;
    }
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    DecodeHeader header;
    std::string sizeError;
    Image image;
    std::vector<png_bytep> rows;
    bool ok = decodeInto(png, info, context, reader, header, sizeError,
                         judgement == HeaderJudgement::later ? &accept : nullptr);
    if (ok) {
        image.m_pixels.assign(std::size_t(header.width) * header.height * 4, 0);
        rows.resize(header.height);
        for (png_uint_32 y = 0; y < header.height; ++y)
            rows[y] = &image.m_pixels[std::size_t(y) * header.width * 4];
        ok = readRows(png, info, context, rows.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        setError(error, sizeError.empty() ? std::string(context.message) : sizeError);
        return std::nullopt;
    }
    image.m_width = int(header.width);
    image.m_height = int(header.height);
    return image;
}

bool Image::savePng(const std::string& path, bool withAlpha, std::string* error) const {
    if (empty()) {
        setError(error, "cannot save an empty image to \"" + path + "\"");
        return false;
    }
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* source = m_pixels.data();
    std::size_t stride = std::size_t(m_width) * 4;
    if (!withAlpha) {
        rgb.resize(std::size_t(m_width) * m_height * 3);
        for (std::size_t i = 0, o = 0; i < m_pixels.size(); i += 4, o += 3) {
            rgb[o] = m_pixels[i];
            rgb[o + 1] = m_pixels[i + 1];
            rgb[o + 2] = m_pixels[i + 2];
        }
        source = rgb.data();
        stride = std::size_t(m_width) * 3;
    }
    // libpng wants writable row pointers though it only reads them.
    std::vector<png_bytep> rows(static_cast<std::size_t>(m_height));
    for (int y = 0; y < m_height; ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(source + std::size_t(y) * stride);

    PngContext context;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        if (png) png_destroy_write_struct(&png, nullptr);
        setError(error, "out of memory");
        return false;
    }
    std::vector<std::uint8_t> encoded;
    bool ok = encodeRows(png, info, context, encoded, png_uint_32(m_width), png_uint_32(m_height), withAlpha,
                         rows.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        setError(error, "cannot encode \"" + path + "\": " + context.message);
        return false;
    }
    // Encoded fully in memory first, then replaced atomically (written aside, synced, renamed,
    // the folder synced), so neither a failure nor a power cut leaves half a picture.
    std::string why;
    std::string aside = Files::writeAside(
        path, std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()), &why);
    if (aside.empty() || !Files::commitAside(aside, path, &why)) {
        setError(error, "cannot write \"" + path + "\" (" + why + ")");
        return false;
    }
    return true;
}

} // namespace engine
