// The four layout lists, read by the engine's property-list reader: the counts the scenes
// need, the formats their readers expect, and placements that match the art.

#include "asset_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace assettest;

namespace {

// Keys "first".."first+n-1" in order, and PosY holding the same keys as PosX.
void expectFamily(const engine::PlistValue& family, int first, size_t n, const char* what) {
    // A missing family shows up here as a size that differs from n, so it fails before a key is
    // looked up. An ASSERT in a helper leaves the helper alone: the calling test goes on to its
    // next check.
    const auto& xs = family["PosX"];
    const auto& ys = family["PosY"];
    ASSERT_EQ(xs.size(), n) << what;
    ASSERT_EQ(ys.size(), n) << what;
    // With the sizes already equal to n, finding each expected key also proves that no other key
    // is there. For first 1 and n 9 the keys are "1" to "9"; a list that ran from "0" to "8" would
    // fail at "9".
    for (size_t i = 0; i < n; ++i) {
        const std::string key = std::to_string(first + static_cast<int>(i));
        ASSERT_NE(xs.find(key), nullptr) << what << " has no key " << key;
        ASSERT_NE(ys.find(key), nullptr) << what << " PosY lacks key " << key;
        // Values are read through their text; they must be numbers there.
        EXPECT_NE(xs[key].asString(), "") << what << " " << key;
        EXPECT_GT(xs[key].asReal(), 0) << what << " " << key;
        EXPECT_GT(ys[key].asReal(), 0) << what << " " << key;
    }
}

// Categories count from 0 here and from 1 in the picture names, so category 0 asks for
// "_ThumbImage_1_Iteam_1.png". Item 1 stands for its whole category.
int thumbnailHeight(const char* prefix, int category) {
    const auto* e =
        entry(std::string(prefix) + "_ThumbImage_" + std::to_string(category + 1) + "_Iteam_1.png");
    return e ? e->height : 0;
}

} // namespace

TEST(LayoutLists, HairSalonHasEveryFacePartAndTheTwoStrandFamilies) {
    const auto& list = plist("HairSalonConfig.plist");
    ASSERT_TRUE(list.isDictionary());
    for (const char* part :
         {"Character_EyeWhitePart", "Character_EyeLance1", "Character_EyeLance2", "Character_Body",
          "Character_EyeBrow", "Character_Lips", "Character_EyeLash", "Character_EyeAnimation"})
        EXPECT_TRUE(position(list[part])) << part;
    // The default hairdo shapes front strands 0..161 and back strands 0..73; at most 300 each.
    expectFamily(list["FrontHair"], 0, 162, "FrontHair");
    expectFamily(list["BackHair"], 0, 74, "BackHair");
}

TEST(LayoutLists, SpaHasItsObjectsNinePimplesAndTwentyNineEyebrowHairs) {
    const auto& list = plist("SpaConfig.plist");
    ASSERT_TRUE(list.isDictionary());
    for (const char* name :
         {"CharacterBody", "CharacterEyesLash", "CharacterEyesAnimation", "Bubble_FaceMask", "Snow_FaceMask",
          "Spray_FaceMask", "DirtyMask_DotDirt", "DirtyMask_Nose", "DirtyMask_EyeDirt"})
        EXPECT_TRUE(position(list[name])) << name;
    // Pimples and eyebrow hairs are numbered from 1, unlike the hair strands, which start at 0.
    expectFamily(list["Pimple"], 1, 9, "Pimple");
    expectFamily(list["EyebrowHair"], 1, 29, "EyebrowHair");
}

TEST(LayoutLists, MakeupAndDressupOfferSevenCategoriesTheScenesCanLayOut) {
    // The two lists have the same structure under different key names, so each row carries the
    // names and one loop checks both scenes.
    struct Scene {
        const char* list;
        const char* main;
        const char* column;
        const char* prefix;
        const char* columnPicture;
    };
    for (const Scene& s : {Scene{"MakeUpConfig.plist", "MainLabel", "SubLabel", "MV", "MV_SubPanel.png"},
                           Scene{"DressUpConfig.plist", "MainPanel", "SubPanel", "DV", "DV_SubPanel.png"}}) {
        const auto& list = plist(s.list);
        ASSERT_TRUE(list.isDictionary()) << s.list;
        EXPECT_EQ(list[s.main]["TotalObject"].asInteger(), 7) << s.list;
        // The column's own picture gives the height that the thumbnails of a page have to share.
        const auto* column = entry(s.columnPicture);
        ASSERT_NE(column, nullptr);
        for (const char* name :
             {"SubPanelPosition", "SubNextButtonPosition", "SubPrevButtonPosition", "SubCloseButtonPosition"})
            EXPECT_TRUE(position(list[s.column][name])) << s.list << " " << name;
        const auto& labels = list[s.column]["Labels"];
        for (int c = 0; c < 7; ++c) {
            const auto& label = labels["Label" + std::to_string(c)];
            SCOPED_TRACE(std::string(s.list) + " Label" + std::to_string(c));
            const auto items = label["TotalObject"].asInteger();
            EXPECT_GE(items, 4);
            EXPECT_LE(items, 12);
            // The column shows min(AtATimeVisible, items, what fits in its height) a page.
            const auto visible = label["AtATimeVisible"].asInteger();
            EXPECT_GE(visible, 1);
            // Whole-number division counts only thumbnails that fit completely: a column 600 high
            // with thumbnails 140 high would allow 4, since the fifth would need 700.
            EXPECT_LE(visible, column->height / thumbnailHeight(s.prefix, c));
            EXPECT_TRUE(position(label["Position"]));
            // "none" is item 1 exactly where the thumbnail of item 1 is the "none" picture.
            const auto* first =
                entry(std::string(s.prefix) + "_ThumbImage_" + std::to_string(c + 1) + "_Iteam_1.png");
            ASSERT_NE(first, nullptr);
            // The comparison works both ways: a "none" thumbnail without the flag fails, and so
            // does the flag on an ordinary item.
            EXPECT_EQ(label["isNullAvailabel"].asBoolean(), first->kind == "none");
        }
    }
    // The makeup strip pairs its buttons left and right of the middle: two a page.
    EXPECT_EQ(plist("MakeUpConfig.plist")["MainLabel"]["AtATimeVisible"].asInteger(), 2);
    // ButtonPosition is required of the dress-up labels alone; the makeup list is not asked for
    // it.
    for (int c = 0; c < 7; ++c)
        EXPECT_TRUE(position(plist(
            "DressUpConfig.plist")["SubPanel"]["Labels"]["Label" + std::to_string(c)]["ButtonPosition"]))
            << c;
}

TEST(LayoutLists, MakeupStripKeyHoldsTheControlByte) {
    const auto& main = plist("MakeUpConfig.plist")["MainLabel"];
    // The byte 0x10 sits between "Main" and "PanelPosition", making 4 + 1 + 13 = 18 characters. An
    // editor that drops or replaces the invisible byte breaks the lookup.
    const std::string key = std::string("Main") + '\x10' + "PanelPosition";
    ASSERT_EQ(key.size(), 18u);
    EXPECT_TRUE(position(main[key]));
    // The clean spelling must stay absent, so that nobody "corrects" the key in the list without
    // this test failing.
    EXPECT_EQ(main.find("MainPanelPosition"), nullptr);
    // Strip position, counts and the rest are integers, as the reader's text rule expects.
    EXPECT_TRUE(main[key]["PositionX"].isInteger());
}

// Ties the picture manifest to the layout lists: a picture's "key" names the list entries that
// place it and "at" gives the point it was drawn for. Moving one without the other fails here.
TEST(LayoutLists, PlacementsAreWhereTheArtIsDrawn) {
    const std::map<std::string, std::string> files = {{"HairSalon", "HairSalonConfig.plist"},
                                                      {"Spa", "SpaConfig.plist"},
                                                      {"MakeUp", "MakeUpConfig.plist"},
                                                      {"DressUp", "DressUpConfig.plist"}};
    int checked = 0;
    for (const auto& e : manifest().images) {
        // A picture can name a second set of entries with its own point, through "key2" and "at2".
        // A picture without these parameters yields an empty text and is passed over.
        for (const auto& [keyName, atName] : {std::pair{"key", "at"}, std::pair{"key2", "at2"}}) {
            const std::string keys = assetgen::text(e.params, keyName);
            const auto where = assetgen::numbers(e.params, atName);
            // Walks the keys separated by '|'. For "a|b" start goes 0, 2, 4, and 4 is past the
            // size of 3, which ends the loop. A trailing '|' yields an empty key, which then fails
            // for want of a colon.
            for (size_t start = 0; !keys.empty() && start <= keys.size();) {
                const size_t bar = keys.find('|', start);
                const std::string key =
                    keys.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
                start = bar == std::string::npos ? keys.size() + 1 : bar + 1;
                const auto colon = key.find(':');
                ASSERT_NE(colon, std::string::npos) << e.name;
                ASSERT_EQ(where.size(), 2u) << e.name;
                // The part before the colon picks the list and the rest is the path inside it.
                // files.at throws on a name that is not in the map, so a mistyped list name cannot
                // pass unnoticed.
                const auto p = position(at(plist(files.at(key.substr(0, colon))), key.substr(colon + 1)));
                ASSERT_TRUE(p) << e.name << " " << key;
                // The tolerance absorbs rounding between the decimal texts of the two sources, not
                // a real shift in placement.
                EXPECT_NEAR(p->x, where[0], 0.01) << e.name << " " << key;
                EXPECT_NEAR(p->y, where[1], 0.01) << e.name << " " << key;
                ++checked;
            }
        }
    }
    // Without a minimum, the test would pass with nothing compared if the manifest lost its "key"
    // parameters.
    EXPECT_GT(checked, 50);
}
