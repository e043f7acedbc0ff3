/*
 * Checks how atlas text turns into pages and regions, and how a region turns into texture
 * coordinates. Text goes through readAtlas, which yields either an atlas or an error message, and
 * the tests then compare public fields, so they share no state beyond constant text. The older
 * line style comes from the shared fixture and the newer one is spelled out here. Error messages
 * are compared whole, so rewording one in the reader means changing the table at the end.
 */
#include "skeleton/Atlas.h"

#include "fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace skeleton {
namespace {

// The chain atlas again, in the newer line style: no indentation, "bounds" and "offsets".
constexpr std::string_view kChainAtlasNewStyle = "chain.png\n"
                                                 "size:64,32\n"
                                                 "filter:Linear,Linear\n"
                                                 "pma:false\n"
                                                 "upper\n"
                                                 "bounds:0,0,16,8\n"
                                                 "lower\n"
                                                 "bounds:16,0,16,8\n"
                                                 "offsets:2,1,20,10\n"
                                                 "rotate:90\n"
                                                 "lower-open\r\n"
                                                 "bounds:32,0,20,10\r\n";

// Gathers a region's fields into one tuple, so that a single comparison covers them all. The order
// matters, since later tests write the expected tuple by hand: name, page, position, packed size,
// original size, offset, rotated, index.
auto fieldsOf(const AtlasRegion& r) {
    return std::tuple(r.name, r.page, r.x, r.y, r.width, r.height, r.originalWidth, r.originalHeight,
                      r.offsetX, r.offsetY, r.rotated, r.index);
}

TEST(AtlasTest, OlderAndNewerLineStylesReadAlike) {
    ReadResult<Atlas> older = readAtlas(testing::kChainAtlas);
    ReadResult<Atlas> newer = readAtlas(kChainAtlasNewStyle);
    ASSERT_TRUE(older) << older.error;
    ASSERT_TRUE(newer) << newer.error;
    ASSERT_EQ(older.value->pages.size(), 1u);
    ASSERT_EQ(newer.value->pages.size(), 1u);
    // The newer text leaves out "format" and "repeat", so for it these checks pin the defaults:
    // RGBA8888 and no repeating.
    for (const Atlas* atlas : {older.value.get(), newer.value.get()}) {
        const AtlasPage& page = atlas->pages[0];
        EXPECT_EQ(page.name, "chain.png");
        EXPECT_EQ(page.widthPixels, 64);
        EXPECT_EQ(page.heightPixels, 32);
        EXPECT_EQ(page.format, "RGBA8888");
        EXPECT_EQ(page.minFilter, TextureFilter::Linear);
        EXPECT_EQ(page.magFilter, TextureFilter::Linear);
        EXPECT_FALSE(page.repeatX || page.repeatY || page.premultipliedAlpha);
    }
    ASSERT_EQ(older.value->regions.size(), 3u);
    ASSERT_EQ(newer.value->regions.size(), 3u);
    // The third region of the newer text ends its lines with CR LF, so a carriage return left on
    // the name or on the last number would show up here. The newer text also gives no index, which
    // must read as the -1 that the older text spells out.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(fieldsOf(older.value->regions[i]), fieldsOf(newer.value->regions[i])) << "region " << i;
    const AtlasRegion* lower = older.value->findRegion("lower");
    ASSERT_NE(lower, nullptr);
    // In the newer style these values come from "offsets:2,1,20,10", which packs the offset and
    // the original size into one line, and from "rotate:90", which means the same as "rotate:
    // true".
    EXPECT_EQ(fieldsOf(*lower), std::tuple(std::string("lower"), 0, 16, 0, 16, 8, 20, 10, 2, 1, true, -1));
    // The packed size is stored upright as 16 x 8. The region is turned on the page, so the area
    // it covers there has the sides swapped: 8 wide and 16 high.
    EXPECT_EQ(lower->pageWidth(), 8);
    EXPECT_EQ(lower->pageHeight(), 16);
    EXPECT_EQ(older.value->findRegion("missing"), nullptr);
}

TEST(AtlasTest, PagesAreSplitByBlankLinesAndKeepTheirSettings) {
    // The text opens with a UTF-8 byte order mark, which must be dropped or it would become part
    // of the first page's name.
    constexpr std::string_view text = "\xEF\xBB\xBF"
                                      "one.png\n"
                                      "size: 32, 32\n"
                                      "format: RGBA4444\n"
                                      "filter: MipMapLinearLinear, Nearest\n"
                                      "repeat: xy\n"
                                      "pma: true\n"
                                      "a\n"
                                      "  xy: 0, 0\n"
                                      "  size: 4, 4\n"
                                      "  index: 3\n"
                                      "\n"
                                      "two.png\n"
                                      "size: 16, 16\n"
                                      "repeat: y\n"
                                      "b\n"
                                      "  bounds: 1, 2, 3, 4\n";
    // The second argument is put in front of the page name as it stands, so it has to bring its
    // own slash. Only the file gets the prefix, and the name stays as written.
    ReadResult<Atlas> atlas = readAtlas(text, "art/");
    ASSERT_TRUE(atlas) << atlas.error;
    ASSERT_EQ(atlas.value->pages.size(), 2u);
    const AtlasPage& one = atlas.value->pages[0];
    EXPECT_EQ(one.name, "one.png");
    EXPECT_EQ(one.file, "art/one.png");
    EXPECT_EQ(one.format, "RGBA4444");
    EXPECT_EQ(one.minFilter, TextureFilter::MipMapLinearLinear);
    EXPECT_EQ(one.magFilter, TextureFilter::Nearest);
    EXPECT_TRUE(one.repeatX && one.repeatY && one.premultipliedAlpha);
    const AtlasPage& two = atlas.value->pages[1];
    EXPECT_EQ(two.file, "art/two.png");
    // The second page says "repeat: y" and nothing else about wrapping, so x must be off even
    // though the page before it repeats both ways.
    EXPECT_FALSE(two.repeatX);
    EXPECT_TRUE(two.repeatY);
    ASSERT_EQ(atlas.value->regions.size(), 2u);
    EXPECT_EQ(atlas.value->regions[0].page, 0);
    EXPECT_EQ(atlas.value->regions[0].index, 3);
    // Without "orig" a region is untrimmed.
    EXPECT_EQ(atlas.value->regions[0].originalWidth, 4);
    // A region belongs to the page it was listed under, by index into the pages.
    EXPECT_EQ(atlas.value->regions[1].page, 1);
    EXPECT_EQ(fieldsOf(atlas.value->regions[1]),
              std::tuple(std::string("b"), 1, 1, 2, 3, 4, 3, 4, 0, 0, false, -1));
}

TEST(AtlasTest, TextureCornersFollowTheImageEvenWhenPackedTurned) {
    std::shared_ptr<const Atlas> atlas = testing::chainAtlas();
    ASSERT_TRUE(atlas);
    // Bottom-left, bottom-right, top-right, top-left of the upright image; v grows downwards.
    auto upper = atlas->textureCorners(*atlas->findRegion("upper"));
    // The region is 16 x 8 at the page's origin, and the page is 64 x 32, so its far edges lie at
    // 16/64 = 0.25 and 8/32 = 0.25. These fractions are exact in binary, which is why plain
    // equality works.
    EXPECT_EQ(upper[0], engine::Point(0, 0.25f));
    EXPECT_EQ(upper[1], engine::Point(0.25f, 0.25f));
    EXPECT_EQ(upper[2], engine::Point(0.25f, 0));
    EXPECT_EQ(upper[3], engine::Point(0, 0));
    // "lower" covers x 16..24, y 0..16 on the page; its top edge runs up the left side.
    auto lower = atlas->textureCorners(*atlas->findRegion("lower"));
    // The page x of 16 and 24 become 16/64 = 0.25 and 24/64 = 0.375, and y 16 becomes 16/32 = 0.5.
    // Corner order still follows the upright image, so a caller can pair corners with a quad
    // without knowing that the region was turned.
    EXPECT_EQ(lower[3], engine::Point(0.25f, 0.5f));  // image top-left: page bottom-left
    EXPECT_EQ(lower[2], engine::Point(0.25f, 0));     // image top-right: page top-left
    EXPECT_EQ(lower[1], engine::Point(0.375f, 0));    // image bottom-right: page top-right
    EXPECT_EQ(lower[0], engine::Point(0.375f, 0.5f)); // image bottom-left: page bottom-right
}

TEST(AtlasTest, BrokenAtlasesFailWithTheLineOrRegion) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Errors in one line name that line, counted from 1. Errors that need the finished region name
    // the region and the line it starts on: "bounds: 4, 0, 2, 5" fits an 8 x 8 page upright, but
    // the "rotate" after it makes the region 5 wide, from 4 to 9, so the check has to wait until
    // all its lines are read.
    const Case cases[] = {
        {"", "Atlas has no pages."},
        {"\n\n  \n", "Atlas has no pages."},
        {"size: 4, 4\np.png\n", "Atlas line 1: \"size\" comes before any page name"},
        {"p.png\nsize: 4\n", "Atlas line 2: \"size\" needs 2 values"},
        {"p.png\nsize: 4, x\n", "Atlas line 2: \"size\" has a bad number \"x\""},
        {"p.png\nsize: 0, 4\n", "Atlas line 2: page size must be positive"},
        {"p.png\nsize: 99999999999, 4\n", "Atlas line 2: \"size\" has a bad number \"99999999999\""},
        {"p.png\nfilter: Linear\n", "Atlas line 2: bad filter \"Linear\""},
        {"p.png\nfilter: Soft, Linear\n", "Atlas line 2: bad filter \"Soft, Linear\""},
        {"p.png\nrepeat: z\n", "Atlas line 2: bad repeat \"z\""},
        {"p.png\nsize: 8, 8\nr\nrotate: 45\n", "Atlas line 4: unsupported rotate \"45\""},
        {"p.png\nsize: 8, 8\nr\nsize: 2, 2\n", "Atlas region \"r\" (line 3) has no position or size."},
        {"p.png\nsize: 8, 8\nr\nbounds: 4, 4, 5, 2\n", "Atlas region \"r\" (line 3) lies outside its page."},
        {"p.png\nsize: 8, 8\nr\nbounds: 4, 0, 2, 5\nrotate: true\n",
         "Atlas region \"r\" (line 3) lies outside its page."},
        {"p.png\nsize: 8, 8\nr\nbounds: -1, 0, 2, 2\n", "Atlas region \"r\" (line 3) lies outside its page."},
        {"p.png\nsize: 8, 8\nr\nbounds: 0, 0, -2, 2\n", "Atlas region \"r\" (line 3) has a negative size."},
        {"p.png\nr\nbounds: 0, 0, 2, 2\n", "Atlas page \"p.png\" has no size."},
    };
    for (const Case& c : cases) {
        ReadResult<Atlas> atlas = readAtlas(c.text);
        EXPECT_FALSE(atlas) << c.text;
        // The exact text is compared, and the input is printed on failure because the cases have
        // no names.
        EXPECT_EQ(atlas.error, c.error) << c.text;
    }
}

} // namespace
} // namespace skeleton
