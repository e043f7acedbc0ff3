/*
 * Loads small pictures from a scratch folder into sprites and checks what the sprite, the texture
 * cache and the log say about them. The fixture points the search paths at the folder and writes
 * two pictures there, so the tests can use bare file names. Drawing is checked without pixels:
 * `visit` sends quads to a recording renderer, and the tests read them back. A file that can't be
 * loaded must still give a usable, empty sprite, and the parameterized cases cover the ways a file
 * can be bad.
 */
#include "engine/Sprite.h"

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/SpriteBatch.h"
#include "engine/TextureCache.h"
#include "harness/EngineTest.h"
#include "harness/RecordingRenderer.h"
#include "harness/ScratchFolder.h"

#include <fstream>
#include <iterator>

namespace engine {
namespace {

using harness::EngineTest;
using harness::ScratchFolder;

class SpriteTest : public EngineTest {
  public: // the case tables reach in
    void SetUp() override {
        EngineTest::SetUp();
        // The search paths are shared by the whole process, so they are saved before the change
        // and put back in `TearDown`.
        m_savedPaths = Files::searchPaths();
        Files::setSearchPaths({scratch.path()});
        Image picture(30, 20, Rgba{10, 20, 30, 255});
        // A failed assertion here ends `SetUp`, and the test body is then not run; `TearDown`
        // still is, with the paths already saved.
        ASSERT_TRUE(picture.savePng(scratch / "picture.png", true));
        Image other(8, 64, Rgba{1, 2, 3, 255});
        // The space and the apostrophe make sure that a file name is taken as it stands.
        ASSERT_TRUE(other.savePng(scratch / "tall name's copy.png", true));
        // Several tests count log lines exactly, so they must start from none.
        logs().clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Files::setSearchPaths(m_savedPaths);
    }
    // Opened as binary so that no byte is translated. A file that can't be opened gives an empty
    // string.
    std::string bytesOf(const std::string& name) {
        std::ifstream in(scratch / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TextureCache& cache() { return director().textureCache(); }

    ScratchFolder scratch;

  private:
    std::vector<std::string> m_savedPaths;
};

TEST_F(SpriteTest, AnImageFileGivesASpriteOfItsSizeSharedThroughTheCache) {
    Sprite* a = Sprite::create("picture.png");
    // The second request must find the first one's texture: both sprites share a pointer and the
    // cache counts one entry.
    Sprite* b = Sprite::create("picture.png");
    EXPECT_EQ(a->contentSize(), Size(30, 20));
    EXPECT_EQ(a->anchorPoint(), Point(0.5f, 0.5f));
    ASSERT_NE(a->texture(), nullptr);
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_EQ(a->textureFile(), "picture.png");
    EXPECT_EQ(cache().textureCount(), 1u);
    EXPECT_TRUE(logs().lines().empty());
    EXPECT_EQ(a->describe().find("missing="), std::string::npos) << a->describe();
}

// `name` is both the file's stem and the test's suffix, so it has to stay within letters, digits
// and underscores. `make` must write to that same stem plus ".png", or nothing at all.
struct BadFile {
    const char* name;
    std::function<void(SpriteTest&)> make;
};

class BadImageTest : public SpriteTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadImageTest, GivesAnEmptySpriteAndOneLogLineNamingTheFile) {
    const std::string file = std::string(GetParam().name) + ".png";
    // The file has to be spoiled before the sprite is created, since creation is what loads it and
    // logs.
    GetParam().make(*this);
    Sprite* sprite = Sprite::create(file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->contentSize(), Size(0, 0));
    EXPECT_EQ(logs().lines().size(), 1u);
    EXPECT_EQ(logs().count(file), 1u);
    // An empty sprite is a node like any other and draws nothing; its dump line still names
    // the file and says, last, that it is missing.
    harness::RecordingRenderer renderer;
    sprite->visit(renderer, Affine::identity(), 255);
    EXPECT_TRUE(renderer.quads().empty());
    std::string line = sprite->describe();
    EXPECT_NE(line.find(" texture=\"" + file + "\" "), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(" missing=1")) << line;
}

// The damage goes from no file and no bytes, through half of a real picture and plain text, to the
// 8-byte PNG signature with nothing behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadImageTest,
    ::testing::Values(BadFile{"missing", [](SpriteTest&) {}},
                      BadFile{"empty", [](SpriteTest& t) { t.scratch.write("empty.png", ""); }},
                      BadFile{"truncated",
                              [](SpriteTest& t) {
                                  std::string bytes = t.bytesOf("picture.png");
                                  t.scratch.write("truncated.png", bytes.substr(0, bytes.size() / 2));
                              }},
                      BadFile{"notAPng",
                              [](SpriteTest& t) { t.scratch.write("notAPng.png", "GIF89a not a png"); }},
                      BadFile{"signatureOnly",
                              [](SpriteTest& t) {
                                  t.scratch.write("signatureOnly.png", t.bytesOf("picture.png").substr(0, 8));
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteTest, ChangingTheTextureResetsTheContentSize) {
    Sprite* sprite = Sprite::create("picture.png");
    sprite->setTexture("tall name's copy.png");
    EXPECT_EQ(sprite->contentSize(), Size(8, 64));
    EXPECT_EQ(sprite->textureFile(), "tall name's copy.png");
    // A texture built in memory has no file to load, yet it must not be reported as missing.
    Texture* made = Texture::create(Image(5, 6), "made");
    sprite->setTexture(made);
    EXPECT_EQ(sprite->contentSize(), Size(5, 6));
    // The rect follows the new texture as well. Had it kept the old 8 x 64, the sprite would show
    // an area that the 5 x 6 texture doesn't have.
    EXPECT_EQ(sprite->textureRect(), Rect(0, 0, 5, 6));
    EXPECT_EQ(sprite->describe().find("missing="), std::string::npos) << sprite->describe();
    // A failed load clears the old texture; the sprite does not go on showing the previous
    // picture.
    sprite->setTexture("missing.png");
    EXPECT_EQ(sprite->contentSize(), Size(0, 0));
    EXPECT_EQ(sprite->texture(), nullptr);
    EXPECT_TRUE(sprite->describe().ends_with(" missing=1")) << sprite->describe();
    // Made without any picture, a sprite misses none.
    EXPECT_EQ(Sprite::create()->describe().find("missing="), std::string::npos);
}

TEST_F(SpriteTest, EmptyingTheCacheForgetsTexturesWhileSpritesKeepTheirs) {
    // Held by the test, so that the sprite, and with it the texture, stays alive whatever happens
    // to the cache.
    RefPtr<Sprite> sprite(Sprite::create("picture.png"));
    Texture* before = sprite->texture();
    cache().removeAllTextures();
    EXPECT_EQ(cache().textureCount(), 0u);
    EXPECT_EQ(sprite->texture(), before);
    EXPECT_EQ(sprite->texture()->pixelWidth(), 30); // still alive and whole
    Sprite* fresh = Sprite::create("picture.png");
    // The comparison is sound because `sprite` still holds the old texture: its address can't be
    // reused for the new one.
    EXPECT_NE(fresh->texture(), before);
}

TEST_F(SpriteTest, ASpriteDrawsOneQuadWithItsRectTintOpacityFlipsAndBlend) {
    Sprite* sprite = Sprite::create("picture.png");
    // The rect also sets the size: the sprite becomes 10 x 4 instead of 30 x 20.
    sprite->setTextureRect(Rect(2, 3, 10, 4));
    sprite->setColor(Rgb{200, 100, 50});
    sprite->setOpacity(77);
    sprite->setFlippedX(true);
    sprite->setBlendFunc(BlendFunc::erase());
    // With the anchor at half of 10 x 4, the corner lands at (100 - 5, 100 - 2) = (95, 98).
    sprite->setPosition(100, 100);
    harness::RecordingRenderer renderer;
    sprite->visit(renderer, Affine::identity(), 255);
    ASSERT_EQ(renderer.quads().size(), 1u);
    const Quad& quad = renderer.quads()[0];
    EXPECT_EQ(quad.texture, sprite->texture());
    EXPECT_EQ(quad.source, Rect(2, 3, 10, 4));
    EXPECT_EQ(quad.size, Size(10, 4));
    // The tint and the sprite's own opacity travel unmixed in the quad. The parent opacity is 255,
    // so 77 stays 77.
    EXPECT_EQ(quad.color, (Rgba{200, 100, 50, 77}));
    EXPECT_TRUE(quad.flipX);
    EXPECT_FALSE(quad.flipY);
    EXPECT_EQ(quad.blend, BlendFunc::erase());
    EXPECT_EQ(quad.toTarget.apply(Point(0, 0)), Point(95, 98)); // anchored at its centre
}

TEST_F(SpriteTest, ARotatedRegionShowsTurnedSize) {
    // The last argument says that the region lies turned in the texture: 12 x 5 there is shown as
    // 5 x 12.
    Sprite* sprite =
        Sprite::createWithTexture(Sprite::create("picture.png")->texture(), Rect(0, 0, 12, 5), true);
    EXPECT_EQ(sprite->contentSize(), Size(5, 12));
    EXPECT_TRUE(sprite->isTextureRectRotated());
}

TEST_F(SpriteTest, ABatchTakesMoreChildrenThanItsCapacity) {
    SpriteBatch* batch = SpriteBatch::create("picture.png", 2);
    EXPECT_EQ(batch->capacity(), 2u);
    ASSERT_NE(batch->texture(), nullptr);
    // Five children against a capacity of 2: the capacity is no limit, and each child must still
    // reach the renderer.
    for (int i = 0; i < 5; ++i)
        batch->addChild(Sprite::createWithTexture(batch->texture()));
    harness::RecordingRenderer renderer;
    batch->visit(renderer, Affine::identity(), 255);
    EXPECT_EQ(renderer.quads().size(), 5u);
    EXPECT_EQ(batch->textureFile(), "picture.png");
}

} // namespace
} // namespace engine
