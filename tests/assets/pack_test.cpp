// The generated pictures: every one the game names exists, decodes and has the size the
// manifest gives it, and the pictures whose shape is game behaviour have that shape.

#include "asset_fixture.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

using namespace assettest;

TEST(AssetPack, EveryListedPictureIsGeneratedDecodesAndHasItsSize) {
    ASSERT_FALSE(assetDir().empty()) << "BRIMWELL_ASSETS is not set";
    std::vector<std::string> problems;
    for (const auto& e : manifest().images) {
        std::string error;
        const auto image = engine::Image::loadPng(assetDir() + "/" + e.name, &error);
        if (!image)
            problems.push_back(e.name + ": " + error);
        else if (image->width() != e.width || image->height() != e.height)
            problems.push_back(e.name + ": " + std::to_string(image->width()) + "x" +
                               std::to_string(image->height()) + " instead of " + std::to_string(e.width) +
                               "x" + std::to_string(e.height));
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " pictures are wrong, first: " << problems.front();
}

// The texture cache's limits are there for outside pictures; the game's own never meet them,
// even all held at once (the cache empties only on some screen changes).
TEST(AssetPack, EveryPictureFitsTheTextureLimitsAndAllTogetherFitTheBudgetWithRoom) {
    std::size_t decoded = 0;
    for (const auto& e : manifest().images) {
        EXPECT_LE(e.width, engine::TextureCache::kMaxSide) << e.name;
        EXPECT_LE(e.height, engine::TextureCache::kMaxSide) << e.name;
        decoded += std::size_t(e.width) * std::size_t(e.height) * 4;
    }
    EXPECT_LE(decoded, engine::TextureCache::kDefaultBudgetBytes / 10 * 8)
        << "the game's pictures decode to " << (decoded >> 20) << " MB";
}

TEST(AssetPack, ItemPicturesCoverTheCountsOfTheLayoutLists) {
    struct Scene {
        const char* list;
        const char* labels;
        const char* prefix;
    };
    std::vector<std::string> missing;
    auto need = [&](const std::string& name) {
        if (!entry(name)) missing.push_back(name);
    };
    for (const Scene& s : {Scene{"MakeUpConfig.plist", "SubLabel/Labels", "MV"},
                           Scene{"DressUpConfig.plist", "SubPanel/Labels", "DV"}}) {
        const auto& labels = at(plist(s.list), s.labels);
        ASSERT_EQ(labels.size(), 7u) << s.list;
        for (int c = 0; c < 7; ++c) {
            const int n = static_cast<int>(labels["Label" + std::to_string(c)]["TotalObject"].asInteger());
            for (int k = 0; k <= n; ++k) {
                const std::string ck = std::to_string(c + 1) + "_Iteam_" + std::to_string(k) + ".png";
                need(std::string(s.prefix) + "_BigImage_" + ck);
                if (k > 0) need(std::string(s.prefix) + "_ThumbImage_" + ck);
            }
        }
    }
    // The dress-up character wears makeup categories 2..7 by their own pictures.
    const auto& makeup = at(plist("MakeUpConfig.plist"), "SubLabel/Labels");
    const char* layers[] = {"DV_EyeBall_",   "DV_EyeBlush_", "DV_EyeLash_",
                            "DV_EyeShadow_", "DV_Lip_",      "DV_Earring_"};
    for (int c = 1; c <= 6; ++c)
        for (int k = 0; k <= makeup["Label" + std::to_string(c)]["TotalObject"].asInteger(); ++k)
            need(layers[c - 1] + std::to_string(k) + ".png");
    EXPECT_TRUE(missing.empty()) << missing.size()
                                 << " item pictures are missing, first: " << missing.front();
}

// The languages in the popup's button order: the title picture of button i's language and the
// name every language menu gives it, in its own script (Arabic in logical order: the generator
// shapes and orders it).
struct OwnName {
    const char* title;
    const char* ownName;
};
constexpr OwnName kOwnNames[] = {
    {"Chinese(Simplified).png", "中文"}, {"French.png", "Français"},
    {"German.png", "Deutsch"},           {"Spanish.png", "Español"},
    {"Russian.png", "Русский"},          {"Korean.png", "한국어"},
    {"Japanese.png", "日本語"},          {"Dutch.png", "Nederlands"},
    {"Arabic.png", "العربية"},           {"Hindi.png", "हिन्दी"},
    {"English.png", "English"},
};

TEST(AssetPack, LanguageButtonsAndTitlesNameEachLanguageInItself) {
    for (int i = 0; i < 11; ++i) {
        const std::string button = "Language_" + std::to_string(i) + ".png";
        const auto* shown = entry(button);
        const auto* title = entry(kOwnNames[i].title);
        ASSERT_TRUE(shown && title) << button << " " << kOwnNames[i].title;
        EXPECT_EQ(assetgen::text(shown->params, "label"), kOwnNames[i].ownName) << button;
        EXPECT_EQ(assetgen::text(title->params, "text"), std::string("BRIMWELL - ") + kOwnNames[i].ownName)
            << kOwnNames[i].title;
    }
}

// Pixels of the label's colour (the text's fill, inside its outline) in a box of the picture.
struct Ink {
    int count = 0;
    int left = 1 << 30, right = -1;
    std::vector<bool> mask;
};
Ink inkOf(const engine::Image& image, engine::Rgba label, int x0, int x1) {
    Ink ink;
    ink.mask.assign(static_cast<size_t>(image.width()) * image.height(), false);
    for (int y = 0; y < image.height(); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x) {
            const engine::Rgba p = image.pixel(x, y);
            const int d = std::abs(p.r - label.r) + std::abs(p.g - label.g) + std::abs(p.b - label.b);
            if (p.a < 250 || d > 36) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.mask[static_cast<size_t>(y) * image.width() + x] = true;
        }
    return ink;
}

TEST(AssetPack, EveryLanguageNameIsDrawnWhereItsPictureShowsIt) {
    // A font missing from the machine would leave a label blank or, in another font, tiny and
    // off-centre; a name in boxes is refused by the generator itself. Here: each button has a
    // wide run of label ink across its middle, no two buttons draw the same ink, and each title
    // has ink in the right-hand part of its band, where the name follows "BRIMWELL - ".
    std::vector<Ink> buttons;
    for (int i = 0; i < 11; ++i) {
        const std::string button = "Language_" + std::to_string(i) + ".png";
        const auto& image = picture(button);
        ASSERT_TRUE(image) << button;
        const Ink ink = inkOf(*image, {255, 255, 255, 255}, 0, image->width());
        EXPECT_GT(ink.count, image->width() * image->height() / 40)
            << button << " (" << kOwnNames[i].ownName << ")";
        EXPECT_GT(ink.right - ink.left, image->width() / 4) << button;
        EXPECT_NEAR((ink.left + ink.right) / 2.0, image->width() / 2.0, image->width() / 10.0) << button;
        for (size_t j = 0; j < buttons.size(); ++j)
            EXPECT_NE(ink.mask, buttons[j].mask) << button << " draws what Language_" << j << ".png draws";
        buttons.push_back(ink);

        const auto& title = picture(kOwnNames[i].title);
        ASSERT_TRUE(title) << kOwnNames[i].title;
        const int w = title->width();
        const Ink name = inkOf(*title, {255, 247, 204, 255}, w * 62 / 100, w * 88 / 100);
        EXPECT_GT(name.count, w * title->height() / 200) << kOwnNames[i].title;
    }
}

TEST(AssetPack, StrandStylesAndFramesShareOneSize) {
    // A style change swaps the picture and keeps the strand's size and anchor.
    const char* strands[] = {"HV_Straight_Hair_1.png", "HV_Straight_Hair_2.png",  "HV_Curl_Hair_1.png",
                             "HV_Curl_Hair_2.png",     "HV_Soft_Curl_Hair_1.png", "HV_Soft_Curl_Hair_2.png"};
    for (const char* name : strands) {
        const auto& image = picture(name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->width(), 56) << name;
        EXPECT_EQ(image->height(), 260) << name;
        // The root sits at the anchor, 5% above the foot: the strand is drawn there.
        EXPECT_GT(image->pixel(28, static_cast<int>(260 * 0.95)).a, 200) << name;
    }
}

TEST(AssetPack, StrandsAreLocksTaperingFromRootToTip) {
    // A cut keeps distance-to-root / height of the length, so the lock must run the whole
    // height: a finger anywhere along it meets hair, and a cut ends where the finger was.
    const char* strands[] = {"HV_Straight_Hair_1.png", "HV_Curl_Hair_1.png", "HV_Soft_Curl_Hair_2.png"};
    for (const char* name : strands) {
        const auto& image = picture(name);
        ASSERT_TRUE(image) << name;
        auto widthAt = [&](int y) {
            int opaque = 0;
            for (int x = 0; x < image->width(); ++x)
                opaque += image->pixel(x, y).a > 200;
            return opaque;
        };
        const int h = image->height();
        for (int y = h / 20; y <= h * 19 / 20; y += 5)
            EXPECT_GT(widthAt(y), 0) << name << " row " << y;
        EXPECT_GT(widthAt(h * 8 / 10), widthAt(h / 10) * 2)
            << name << ": full near the root, fine at the tip";
        EXPECT_LT(widthAt(h * 8 / 10), image->width() * 3 / 4)
            << name << ": the strip is wider than the lock";
    }
}

TEST(AssetPack, RoundFadeCoversTheWindowAtScaleOneAndUncoversItAtSeventeen) {
    const auto& ring = picture("VoTransitionRoundFade.png");
    ASSERT_TRUE(ring);
    const Point centre{384, 512};
    // The sprite sits at the window centre; a window point p shows the ring's pixel at
    // centre + (p - centre) / scale.
    auto alphaOverWindow = [&](double scale, double x, double y) {
        return alphaAt(*ring, {0, 0}, {(x - centre.x) / scale, (y - centre.y) / scale});
    };
    const double corners[][2] = {{0, 0}, {768, 0}, {0, 1024}, {768, 1024}, {384, 0}, {0, 512}};
    for (const auto& c : corners) {
        EXPECT_EQ(alphaOverWindow(1, std::min(c[0], 767.0), std::min(c[1], 1023.0)), 255)
            << c[0] << "," << c[1];
        EXPECT_EQ(alphaOverWindow(17, c[0], c[1]), 0) << c[0] << "," << c[1];
    }
    // At the midpoint only a small hole shows.
    EXPECT_EQ(alphaOverWindow(1, 384, 512), 0);
    EXPECT_EQ(alphaOverWindow(1, 384 + 60, 512), 255);
}

TEST(AssetPack, EraserStampIsOpaqueInTheMiddleAndFadesToNothing) {
    const auto& stamp = picture("Strock_1.png");
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->pixel(64, 64).a, 255);
    EXPECT_EQ(stamp->pixel(0, 0).a, 0);
    EXPECT_LT(stamp->pixel(64, 1).a, 40);
    EXPECT_GT(stamp->pixel(64, 40).a, stamp->pixel(64, 10).a);
}

TEST(AssetPack, CharactersShowTheirEyesThroughHolesInTheBody) {
    struct Eyes {
        const char* list;
        const char* body;
        const char* bodyKey;
        // Each eye: its centre and the eye-white picture behind it.
        const char* leftKey;
        const char* rightKey;
        const char* leftWhite;
        const char* leftWhiteKey;
        const char* rightWhite;
        const char* rightWhiteKey;
    };
    const Eyes scenes[] = {
        {"HairSalonConfig.plist", "HV_Character_Body.png", "Character_Body", "Character_EyeLance1",
         "Character_EyeLance2", "HV_Character_EyeWhitePart.png", "Character_EyeWhitePart",
         "HV_Character_EyeWhitePart.png", "Character_EyeWhitePart"},
        {"MakeUpConfig.plist", "MV_Character.png", "CharacterSetup/CharacterPosition",
         "CharacterSetup/LeftEyeBallPosition", "CharacterSetup/RightEyeBallPosition",
         "MV_character_eye_back.png", "CharacterSetup/EyeBackPosition", "MV_character_eye_back.png",
         "CharacterSetup/EyeBackPosition"},
        {"DressUpConfig.plist", "DV_Character_Body.png", "CharacterSetup/CharacterPosition",
         "CharacterSetup/LeftEyeBallPosition", "CharacterSetup/RightEyeBallPosition", "DV_EyeBackLeft.png",
         "CharacterSetup/LeftEyeBackPosition", "DV_EyeBackRight.png", "CharacterSetup/RightEyeBackPosition"},
    };
    auto check = [](const char* label, const engine::Image& body, Point bodyAt, Point eye,
                    const engine::Image& white, Point whiteAt) {
        for (const Point d : {Point{0, 0}, Point{-6, 0}, Point{6, 0}, Point{0, 5}, Point{0, -5}}) {
            const Point p{eye.x + d.x, eye.y + d.y};
            EXPECT_EQ(alphaAt(body, bodyAt, p), 0)
                << label << ": the body covers the eye at " << p.x << "," << p.y;
            EXPECT_EQ(alphaAt(white, whiteAt, p), 255)
                << label << ": no eye white behind " << p.x << "," << p.y;
        }
    };
    for (const Eyes& s : scenes) {
        const auto& list = plist(s.list);
        const auto& body = picture(s.body);
        ASSERT_TRUE(body && picture(s.leftWhite) && picture(s.rightWhite)) << s.list;
        const auto bodyAt = position(at(list, s.bodyKey));
        const auto left = position(at(list, s.leftKey)), right = position(at(list, s.rightKey));
        const auto lw = position(at(list, s.leftWhiteKey)), rw = position(at(list, s.rightWhiteKey));
        ASSERT_TRUE(bodyAt && left && right && lw && rw) << s.list;
        check(s.list, *body, *bodyAt, *left, *picture(s.leftWhite), *lw);
        check(s.list, *body, *bodyAt, *right, *picture(s.rightWhite), *rw);
    }
    // The spa places its eyes and eye whites at fixed points; only the body is in its list.
    const auto spaBody = position(plist("SpaConfig.plist")["CharacterBody"]);
    ASSERT_TRUE(spaBody && picture("Character_Body.png") && picture("SV_Eye_Back.png"));
    for (const Point eye : {Point{309.17, 568.84}, Point{465.86, 568.84}})
        check("spa", *picture("Character_Body.png"), *spaBody, eye, *picture("SV_Eye_Back.png"),
              {388.05, 569.92});
}
