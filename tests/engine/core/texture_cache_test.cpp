/*
 * Checks the two limits the texture cache puts on pictures: the longest side it takes, and the
 * total bytes of decoded pixels it may hold. Pictures are written to a scratch folder that is the
 * only search path, some are then cut or altered, and `addImage` either returns a texture and logs
 * nothing or returns null and logs one line. The budget test depends on who holds each texture, so
 * it drains the autorelease pool at set points to leave only the references it means to have.
 */
#include "engine/TextureCache.h"

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Texture.h"
#include "harness/EngineTest.h"
#include "harness/ScratchFolder.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

using harness::EngineTest;
using harness::ScratchFolder;

class TextureCacheTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Saved for `TearDown`, since the search paths are shared by the whole process.
        m_savedPaths = Files::searchPaths();
        Files::setSearchPaths({scratch.path()});
    }
    void TearDown() override {
        EngineTest::TearDown();
        Files::setSearchPaths(m_savedPaths);
    }
    void savePicture(const std::string& name, int width, int height) {
        // An assertion returns from this helper only. The test is marked as failed but goes on.
        ASSERT_TRUE(Image(width, height, Rgba{10, 20, 30, 255}).savePng(scratch / name, true));
    }
    std::string bytesOf(const std::string& name) {
        std::ifstream in(scratch / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TextureCache& cache() { return director().textureCache(); }
    // The one line logged since the last clear, or a note that there was not exactly one.
    std::string onlyLine() {
        return logs().lines().size() == 1 ? logs().lines()[0].text
                                          : std::to_string(logs().lines().size()) + " lines logged";
    }

    ScratchFolder scratch;

  private:
    std::vector<std::string> m_savedPaths;
};

// Each case has a file name of its own, so no earlier entry in the cache can answer for it.
TEST_F(TextureCacheTest, APictureBeyondTheSideLimitIsRefusedFromItsHeader) {
    struct Case {
        const char* name;
        int width;
        int height;
        enum { whole, headerOnly, chunkFirst } file;
        bool taken;
    };
    // The cases sit on the limit and one past it, in each direction; the other side is 1 to keep
    // the pictures small.
    const int side = TextureCache::kMaxSide;
    const Case cases[] = {
        {"wide.png", side, 1, Case::whole, true},
        {"tall.png", 1, side, Case::whole, true},
        {"wider.png", side + 1, 1, Case::whole, false},
        {"taller.png", 1, side + 1, Case::whole, false},
        {"header.png", side + 1, 1, Case::headerOnly, false},
        // libpng reads on past an unknown chunk before the header: the size is judged all the same
        {"chunkFirst.png", side + 1, 1, Case::chunkFirst, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        savePicture(c.name, c.width, c.height);
        const std::string png = bytesOf(c.name);
        constexpr std::size_t kSignature = 8;
        // A PNG header chunk takes 25 bytes: 4 of length, 4 of type, 13 of data and 4 of CRC. The
        // file ends right there, so the size is all that can be judged, and the message must still
        // be about the size.
        if (c.file == Case::headerOnly) scratch.write(c.name, png.substr(0, kSignature + 25));
        // An empty "teSt" chunk with its CRC.
        const std::string chunk("\0\0\0\0teSt\x4d\xfb\x5a\xae", 12);
        // The length 12 is passed because the text starts with zero bytes; without it the string
        // would end at the first one and be empty.
        if (c.file == Case::chunkFirst)
            scratch.write(c.name, png.substr(0, kSignature) + chunk + png.substr(kSignature));
        logs().clear();
        Texture* texture = cache().addImage(c.name);
        if (c.taken) {
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->pixelWidth(), c.width);
            EXPECT_TRUE(logs().lines().empty());
        } else {
            EXPECT_EQ(texture, nullptr);
            const std::string line = onlyLine();
            EXPECT_NE(line.find(c.name), std::string::npos) << line;
            // The number is written out here, so a new limit that shows in the message needs this
            // text changed too.
            EXPECT_NE(line.find("at most 4096 a side"), std::string::npos) << line;
        }
    }
}

TEST_F(TextureCacheTest, PastTheBudgetUnusedPicturesGoFirstThenThePictureIsRefused) {
    // Four bytes a pixel, so 64 x 64 takes 16384 bytes.
    constexpr std::size_t kPicture = 64 * 64 * 4;
    for (const char* name : {"a.png", "b.png", "c.png"})
        savePicture(name, 64, 64);
    savePicture("huge.png", 128, 128);
    // Room for two and a half pictures, 40960 bytes: two fit with 32768, a third would need 49152.
    cache().setBudgetBytes(2 * kPicture + kPicture / 2);
    RefPtr<Texture> a(cache().addImage("a.png"));
    RefPtr<Texture> b(cache().addImage("b.png"));
    // Lets go of the pool's references. From here `a` and `b` are held by the cache and the test's
    // pointers alone, which is what lets a reset make a texture unused.
    AutoreleasePool::drain();
    EXPECT_EQ(cache().decodedBytes(), 2 * kPicture);

    // Both in use: nothing can go.
    logs().clear();
    EXPECT_EQ(cache().addImage("c.png"), nullptr);
    std::string line = onlyLine();
    EXPECT_NE(line.find("\"c.png\""), std::string::npos) << line;
    EXPECT_NE(line.find("past their budget"), std::string::npos) << line;
    EXPECT_EQ(cache().textureCount(), 2u);

    // b unused now: it makes room, and lives on to the end of the frame.
    Texture* unused = b.get();
    // Only the cache holds b's texture after this, so it is the one that may go; `a` is still in
    // use and has to stay.
    b.reset();
    logs().clear();
    ASSERT_NE(cache().addImage("c.png"), nullptr);
    EXPECT_TRUE(logs().lines().empty());
    EXPECT_EQ(cache().textureForKey("b.png"), nullptr);
    EXPECT_EQ(cache().textureForKey("a.png"), a.get());
    EXPECT_EQ(unused->pixelWidth(), 64);
    EXPECT_EQ(cache().decodedBytes(), 2 * kPicture);
    // Ends the evicted texture, so `unused` must not be read past this point.
    AutoreleasePool::drain();

    // More than the whole budget is refused even with everything unused; nothing is forgotten.
    a.reset();
    logs().clear();
    // 128 x 128 x 4 is 65536 bytes, over the budget of 40960 on its own. Dropping the others
    // couldn't help, so both must still be there afterwards.
    EXPECT_EQ(cache().addImage("huge.png"), nullptr);
    EXPECT_NE(onlyLine().find("past their budget"), std::string::npos) << onlyLine();
    EXPECT_EQ(cache().textureCount(), 2u);
}

} // namespace
} // namespace engine
