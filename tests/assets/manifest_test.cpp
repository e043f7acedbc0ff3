// The manifest reader that the generator and these tests share.

#include "manifest.h"

#include <gtest/gtest.h>

using assetgen::parseManifest;

TEST(Manifest, ReadsImagesGlyphsAndRigsWithQuotedValues) {
    std::string error;
    const auto m = parseManifest("# comment\n"
                                 "glyph dot 10 10 : E 5 5 4 4 white\n"
                                 "rig girl face=1,2,3,4 eyes=0,0,1,1\n"
                                 "\"Odd name.png\" 20x30 icon g=dot label=\"Hair Oil\" at=1.5,-2\n",
                                 &error);
    ASSERT_TRUE(m) << error;
    // Only the picture line counts as an image; the glyph and the rig go into maps of their own,
    // keyed by name.
    ASSERT_EQ(m->images.size(), 1u);
    const auto& e = m->images[0];
    EXPECT_EQ(e.name, "Odd name.png");
    EXPECT_EQ(e.width, 20);
    EXPECT_EQ(e.height, 30);
    EXPECT_EQ(e.kind, "icon");
    EXPECT_EQ(assetgen::text(e.params, "label"), "Hair Oil");
    EXPECT_EQ(assetgen::numbers(e.params, "at"), (std::vector<double>{1.5, -2}));
    // Comments count as lines: the comment is 1, the glyph 2, the rig 3 and the picture 4.
    EXPECT_EQ(e.line, 4);
    EXPECT_EQ(m->glyphs.at("dot").width, 10);
    // A parameter stays plain text until numbers() or number() reads it, so its commas survive
    // parsing.
    EXPECT_EQ(assetgen::text(m->rigs.at("girl").params, "face"), "1,2,3,4");
}

TEST(Manifest, RefusesMalformedLinesSayingWhere) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"a.png 10x icon\n", "line 1: bad size"},
        {"a.png 0x10 icon\n", "line 1: bad size"},
        {"a.png 10x10\n", "line 1: an image needs"},
        {"a.png 10x10 icon label=\"open\n", "line 1: unterminated quote"},
        {"a.png 10x10 icon stray\n", "line 1: expected key=value"},
        {"a.png 10x10 icon\n\na.png 5x5 empty\n", "line 3: 'a.png' listed twice (first on line 1)"},
        {"glyph g 10 10 E 1 1 1 1 white\n", "line 1: glyph needs"},
        {"rig r a=1\nrig r b=2\n", "line 2: rig 'r' defined twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseManifest(c.text, &error)) << c.text;
        // rfind with position 0 matches only at the start, so the message must begin with these
        // words but may continue after them.
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << c.text << " gave: " << error;
    }
}

TEST(Manifest, NumberListsRejectJunkAndFallBack) {
    const assetgen::Params p = {{"good", "1,2.5,-3"}, {"bad", "1,x"}, {"one", "7"}};
    EXPECT_EQ(assetgen::numbers(p, "good"), (std::vector<double>{1, 2.5, -3}));
    // One bad element discards the whole list: the result is the fallback {9}, not the 1 that was
    // readable.
    EXPECT_EQ(assetgen::numbers(p, "bad", {9}), (std::vector<double>{9}));
    EXPECT_EQ(assetgen::number(p, "one", 0), 7);
    EXPECT_EQ(assetgen::number(p, "good", 4), 4); // a list is not one number
    EXPECT_EQ(assetgen::number(p, "missing", 5), 5);
}
