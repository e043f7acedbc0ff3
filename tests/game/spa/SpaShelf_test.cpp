#include "spa/SpaShelf.h"

#include <gtest/gtest.h>

namespace {

// The tests a touch makes on each page, in order: the stands and bottles first, then the
// tools; the first that passes acts.
TEST(SpaShelf, EachPageTriesItsStandsThenItsTools) {
    struct Case {
        int page;
        std::vector<SpaPick> order;
    };
    const Case cases[] = {
        {1, {{BubbleBrush, true}, {BubbleBrush, false}, {BubbleShower, false}}},
        {2,
         {{SnowMaskBrush, true},
          {SnowMaskBrush, false},
          {SnowMaskShower, false},
          {CucumberLeft, false},
          {CucumberRight, false}}},
        {3, {{PimpleSmoother, true}, {PimpleRemover, false}, {PimpleSmoother, false}}},
        {4, {{EyeMarkRemoverLeft, false}, {EyeMarkRemoverRight, false}, {EyebrowRemover, false}}},
        {5, {{NoseMaskRemover, false}, {Steamer, false}, {Spray, false}}},
        {6, {{GlowBrush, true}, {ShinerBrush, true}, {GlowBrush, false}, {ShinerBrush, false}}},
        {0, {}},
        {7, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pickOrder(c.page), c.order) << "page " << c.page;
}

TEST(SpaShelf, EveryToolHasItsOwnRowOnItsPage) {
    constexpr int kPages[kSpaToolCount + 1] = {0, 1, 1, 2, 2, 2, 2, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6};
    for (int tool = 1; tool <= kSpaToolCount; ++tool) {
        EXPECT_TRUE(isSpaTool(tool));
        EXPECT_EQ(spaToolInfo(tool).tool, tool);
        EXPECT_EQ(spaToolInfo(tool).page, kPages[tool]) << "tool " << tool;
        EXPECT_GE(spaToolInfo(tool).step, FoamStep) << "tool " << tool;
        EXPECT_LE(spaToolInfo(tool).step, ShineStep) << "tool " << tool;
    }
    EXPECT_FALSE(isSpaTool(NoTool));
    EXPECT_FALSE(isSpaTool(kSpaToolCount + 1));
}

// The five erasers: which picture each erases and where its stamps fall from the finger.
TEST(SpaShelf, TheErasersAndTheirPictures) {
    struct Case {
        int tool;
        bool rinseLayer;
        engine::Point stroke;
    };
    const Case cases[] = {
        {BubbleBrush, false, {-20, 120}},   {BubbleShower, true, {-60, 120}},
        {SnowMaskBrush, false, {-20, 120}}, {SnowMaskShower, true, {-60, 120}},
        {Spray, false, {-30, 70}},
    };
    int erasers = 0;
    for (int tool = 1; tool <= kSpaToolCount; ++tool)
        if (isEraser(spaToolInfo(tool))) ++erasers;
    EXPECT_EQ(erasers, int(std::size(cases)));
    for (const Case& c : cases) {
        const SpaToolInfo& info = spaToolInfo(c.tool);
        EXPECT_TRUE(isEraser(info)) << "tool " << c.tool;
        EXPECT_EQ(strokesRinseLayer(info), c.rinseLayer) << "tool " << c.tool;
        EXPECT_EQ(info.strokeOffset, c.stroke) << "tool " << c.tool;
    }
}

// A stand at x answers from x - w - 2 to x - 2, centred on its y.
TEST(SpaShelf, TheStandAnswersLeftOfItsMiddle) {
    engine::Rect area = standArea({200, 100}, {40, 20});
    struct Case {
        engine::Point at;
        bool inside;
    };
    const Case cases[] = {
        {{197, 100}, true},  {{198, 100}, true}, {{199, 100}, false}, {{158, 100}, true},
        {{157, 100}, false}, {{180, 110}, true}, {{180, 111}, false}, {{180, 89}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(area.containsPoint(c.at), c.inside) << c.at.x << ", " << c.at.y;
}

TEST(SpaShelf, AHoldCompletesOnItsFiftySecondMove) {
    int counter = 255;
    for (int move = 1; move <= 51; ++move)
        ASSERT_FALSE(countHold(counter)) << "move " << move;
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(countHold(counter));
    EXPECT_EQ(counter, -10);
    // Held on past the end, every move completes again; the scene's done flag keeps the step
    // from rewarding twice.
    EXPECT_TRUE(countHold(counter));
}

} // namespace
