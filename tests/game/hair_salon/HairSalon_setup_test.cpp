/*
 * Opens the salon scene and checks the state it starts in and what it does by itself when nobody
 * touches it. The first tests cover the default hairdo: each sampled strand's shape, the table's
 * totals, and where the hair falls against the face, mirror and eyes. The next ones cover drawing
 * depth, arrival order and the first page of tools. The rest advance the virtual clock to exact
 * moments around the 3 s mood tick and the 6 s hint tick. Anything that must be in place before
 * the scene is built, such as a scripted draw, is set before enterSalon().
 */
#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/SpriteBatch.h"
#include "hair_salon_fixture.h"
#include "harness/PrintedName.h"
#include "readers/HairSalonViewConfig.h"

namespace hair_test {
namespace {

// One sampled row of the default hairdo. The index counts within its own family, so front 2 and
// back 2 are different strands; length is the strand's scale y and may exceed 1.
struct StrandCase {
    HairFamily family;
    int index;
    float rotation;
    float length;
    int style;
};

// GoogleTest finds this through the type's namespace, so it has to stay beside StrandCase. Family
// and index together keep the printed cases distinct.
void PrintTo(const StrandCase& c, std::ostream* out) {
    *out << (c.family == HairFamily::Front ? "front " : "back ") << c.index;
}

class DefaultHairdo : public HairSalonTest, public ::testing::WithParamInterface<StrandCase> {};

TEST_P(DefaultHairdo, ShapesTheStrandFromItsRow) {
    const StrandCase& c = GetParam();
    enterSalon();
    engine::Sprite* strand = salon->strandAt(c.family, c.index);
    ASSERT_NE(strand, nullptr);
    bool front = c.family == HairFamily::Front;
    EXPECT_FLOAT_EQ(strand->rotation(), c.rotation);
    EXPECT_FLOAT_EQ(strand->scaleY(), c.length);
    EXPECT_FLOAT_EQ(strand->scaleX(), 1.0f);
    // The style lives in a separate array for each family, and the strand's picture must agree
    // with it.
    EXPECT_EQ((front ? salon->isFrontHairStraight : salon->isBackHairStraight)[c.index], c.style);
    EXPECT_EQ(strand->textureFile(), strandImage(c.style));
    EXPECT_EQ(strand->color(), kHairTint);
    EXPECT_EQ(strand->anchorPoint(), front ? kFrontHairAnchor : kBackHairAnchor);
    EXPECT_EQ(strand->position(), front ? HairSalonViewConfig::PositionOfFrontHair(c.index)
                                        : HairSalonViewConfig::PositionOfBackHair(c.index));
    if (front) {
        // The set-up's dryer pass orders the front strands by their distance from above the head.
        float d = strand->position().distance({283, 1003});
        // The cast drops the fraction: a strand 100.6 from that point gets 1800 - 100.6 = 1699.4,
        // so order 1699. Nearer strands are drawn over farther ones.
        EXPECT_EQ(strand->localZOrder(), static_cast<int>(1800 - d));
    } else {
        // Back strands share one fixed order, which the dryer pass leaves alone.
        EXPECT_EQ(strand->localZOrder(), kBackHairZ);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, DefaultHairdo,
                         ::testing::Values(StrandCase{HairFamily::Front, 0, 134.290f, 1.057895f, Straight},
                                           StrandCase{HairFamily::Front, 9, -133.010f, 1.0f, Straight},
                                           StrandCase{HairFamily::Front, 32, -133.611f, 0.32687f, Straight},
                                           StrandCase{HairFamily::Front, 161, 143.564f, 1.070914f, Straight},
                                           StrandCase{HairFamily::Back, 2, -133.611f, 0.166205f, Straight},
                                           StrandCase{HairFamily::Back, 36, 150.223f, 1.032964f, Curl},
                                           StrandCase{HairFamily::Back, 47, 159.099f, 1.0f, SoftCurl},
                                           StrandCase{HairFamily::Back, 61, -153.830f, 1.0f, SoftCurl},
                                           StrandCase{HairFamily::Back, 71, -133.010f, 1.0f, Curl},
                                           StrandCase{HairFamily::Back, 73, -133.010f, 1.0f, Straight}),
                         harness::PrintedName());

TEST_F(HairSalonTest, TheDefaultHairdoCoversTheWholeTableAndRemembersEveryRotation) {
    enterSalon();
    ASSERT_EQ(salon->frontHairCount, kDefaultFrontRows);
    ASSERT_EQ(salon->backHairCount, kDefaultBackRows);
    int fullLength = 0;
    for (int i = 0; i < kDefaultFrontRows; ++i) {
        // The recorded rotation must match the real one from the start, because the comb turns a
        // strand by the difference between the drag's angle and this record.
        EXPECT_EQ(salon->frontPrevRotation[i], salon->FrontHair[i]->rotation()) << "front " << i;
        EXPECT_EQ(salon->FrontHair[i]->textureFile(), "HV_Straight_Hair_1.png");
        // The comparison adds 1 or 0. It is exact on purpose: rows of 1.057895 or 0.32687 do not
        // count as full length.
        fullLength += salon->FrontHair[i]->scaleY() == 1.0f;
    }
    for (int i = 0; i < kDefaultBackRows; ++i) {
        EXPECT_EQ(salon->backPrevRotation[i], salon->BackHair[i]->rotation()) << "back " << i;
        fullLength += salon->BackHair[i]->scaleY() == 1.0f;
    }
    // The total is 133 over both families together.
    EXPECT_EQ(fullLength, 78 + 55);
}

// The shipped art: the face oval spans x 234 to 534 about x 384, and the mirror's glass is the
// ellipse about (384, 851.8) with half axes 261 and 405.6, in the layer's units.
bool insideMirror(engine::Point p) {
    // The rim counts as inside: (645, 851.8) gives (261 / 261)² + 0 = 1.
    return std::pow((p.x - 384) / 261, 2) + std::pow((p.y - 851.8f) / 405.6f, 2) <= 1;
}

TEST_F(HairSalonTest, TheDefaultHairdoFramesTheFaceInsideTheMirror) {
    enterSalon();
    float left = 1e9f, right = -1e9f;
    // Widens the running span by the tips of one family. The family's type is left open so that
    // the same lambda takes both containers, and left and right carry over from the first call to
    // the second.
    auto tipsOf = [&](const auto& family, int count) {
        for (int i = 0; i < count; ++i) {
            engine::Point tip = along(family[i], 1);
            left = std::min(left, tip.x);
            right = std::max(right, tip.x);
            EXPECT_TRUE(insideMirror(tip)) << "tip " << i << " at " << tip.x << "," << tip.y;
        }
    };
    tipsOf(salon->FrontHair, salon->frontHairCount);
    tipsOf(salon->BackHair, salon->backHairCount);
    // The face oval is 534 - 234 = 300 wide, so the tips have to span more than 300 and at most
    // 450.
    EXPECT_LE(right - left, 1.5f * 300) << "the tips span " << left << " to " << right;
    EXPECT_GT(right - left, 300) << "the hair reaches past both sides of the face";
}

TEST_F(HairSalonTest, TheEyesShowBetweenTheLocksLyingAndWet) {
    enterSalon();
    const engine::Point eyes[] = {HairSalonViewConfig::PositionOfObject("Character_EyeLance1"),
                                  HairSalonViewConfig::PositionOfObject("Character_EyeLance2")};
    // A lock is drawn at most 0.3 of its picture's width either side of its middle.
    auto locksOver = [&](engine::Point eye) {
        int count = 0;
        for (int i = 0; i < salon->frontHairCount; ++i) {
            const engine::Sprite* lock = salon->FrontHair[i];
            // Taking the eye into the lock's own space undoes its rotation, scale and position, so
            // a plain box test is enough however the lock lies. For a picture 100 wide, an eye
            // counts as covered when its local x lies between 20 and 80 and its local y is within
            // the picture's height.
            engine::Point local = lock->nodeToParentTransform().inverted().apply(eye);
            engine::Size size = lock->contentSize();
            count += std::abs(local.x - size.width / 2) < 0.3f * size.width && local.y >= 0 &&
                     local.y <= size.height;
        }
        return count;
    };
    for (engine::Point eye : eyes)
        EXPECT_EQ(locksOver(eye), 0) << "at rest, over the eye at " << eye.x;
    // Hanging straight down at 180 is how the shower leaves a wet strand, so this checks the wet
    // look without running the tool.
    for (int i = 0; i < salon->frontHairCount; ++i)
        salon->FrontHair[i]->setRotation(180);
    for (engine::Point eye : eyes)
        EXPECT_EQ(locksOver(eye), 0) << "wet, over the eye at " << eye.x;
}

TEST_F(HairSalonTest, EveryVisitClearsTheMakeupAndDressUpChoices) {
    // Fills every slot with a value other than 0, so both the slots that are cleared and those
    // left alone can be told apart afterwards.
    for (int k = 0; k < kItemChoiceSlots; ++k)
        MakeupIteamDefault[k] = DressupIteamDefault[k] = 3;
    enterSalon();
    EXPECT_EQ(MakeupIteamDefault[0], 0);
    EXPECT_EQ(DressupIteamDefault[0], 0);
    EXPECT_EQ(MakeupIteamDefault[kItemChoiceSlots - 1], 3) << "only the categories of the layout tables";
}

TEST_F(HairSalonTest, SetUpDrawsEachPartAtItsDepth) {
    enterSalon();
    struct Depth {
        const char* what;
        engine::Node* node;
        int z;
    };
    // Node pointers are copied here, so the table can only be built once the scene exists. Where
    // two parts share a number, such as the shelf and the tool shadows at 6009, the depth alone
    // does not separate them.
    const Depth depths[] = {
        {"background", salon->background, 0},
        {"eye whites", salon->characterEyeWhite, 1},
        {"blink overlay", salon->characterEyeBlink, 1},
        {"back strand", salon->BackHair[0], 0},
        {"drops", salon->dropBatch, 6002},
        {"bubbles", salon->bubbleBatch, 6003},
        {"shelf", salon->toolPanel, 6009},
        {"tool shadow", salon->toolShadows[5], 6009},
        {"tool", salon->toolSprites[12], 6010},
        {"bottle", salon->dyeBottles[4], 6010},
        {"hint hand", salon->hintHand, 6011},
        {"next arrow", salon->nextButton, 6012},
        {"shower spray", salon->showerParticle, 6012},
        {"shower head", salon->showerHead, 6013},
        {"probe", salon->hitProbe, -1000},
        {"toolbar", settingHS, 1000000},
        {"level menu", salon->levelMenu, 1000},
    };
    for (const Depth& d : depths) {
        ASSERT_NE(d.node, nullptr) << d.what;
        EXPECT_EQ(d.node->localZOrder(), d.z) << d.what;
    }
    // The body covers the eyes and is covered by brows, lips, lashes and the overlay.
    const engine::Node* face[] = {salon->characterEyeWhite,  salon->characterEyeLance1,
                                  salon->characterEyeLance2, salon->characterBody,
                                  salon->characterEyebrow,   salon->characterLips,
                                  salon->characterEyelash,   salon->characterEyeBlink};
    // Comparing each neighbour strictly proves the whole order. The eye whites and the blink
    // overlay, at the two ends of the list, share depth 1, so arrival is what puts one over the
    // other.
    for (std::size_t i = 1; i < std::size(face); ++i)
        EXPECT_LT(face[i - 1]->arrivalOrder(), face[i]->arrivalOrder());
    EXPECT_EQ(salon->characterEyeLance2->scaleX(), -0.9f);
    // The Razor arrives among the page-3 tools, before the page-4 ones.
    const auto& order = toolAddOrder();
    // Tools share one depth as well, so the order they are added in decides which covers which.
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(salon->toolSprites[order[i - 1]]->arrivalOrder(),
                  salon->toolSprites[order[i]]->arrivalOrder());
    // Index 8 makes the Razor the ninth tool added.
    EXPECT_EQ(order[8], Razor);
    EXPECT_EQ(salon->bubbleBatch->position(), engine::Point(0, 100));
}

TEST_F(HairSalonTest, OpensOnTheFirstPageWithTheShampooChosen) {
    enterSalon();
    step(0.5s);
    EXPECT_EQ(salon->toolPage, 1);
    // Tools are numbered from 1, and the first page shows numbers 1 to 3.
    for (int i = 1; i <= kToolCount; ++i)
        EXPECT_EQ(salon->toolSprites[i]->isVisible(), i <= 3) << "tool " << i;
    EXPECT_TRUE(salon->flagOf(Shampoo));
    for (int tool = 2; tool <= kDyeTool; ++tool)
        EXPECT_FALSE(salon->flagOf(tool)) << tool;
    EXPECT_GT(salon->toolSprites[Shampoo]->numberOfRunningActions(), 0u) << "the Shampoo wobbles";
    EXPECT_EQ(salon->toolSprites[Shampoo]->position(), engine::Point(113, 161));
    // The chosen tool is lifted off the shelf, so its shadow is hidden while those of the other
    // two tools on the page stay.
    EXPECT_FALSE(salon->toolShadows[Shampoo]->isVisible());
    EXPECT_TRUE(salon->toolShadows[Towel]->isVisible());
    EXPECT_TRUE(salon->toolShadows[Shower]->isVisible());
    EXPECT_EQ(salon->toolSprites[Shower]->anchorPoint(), engine::Point(0.7f, 0.85f));
    EXPECT_FALSE(salon->prevButton->isVisible());
    for (int i = 1; i <= kBottleCount; ++i) {
        // Bottles and caps are numbered from 1 like the tools. Colours are set at once even though
        // the bottles stay hidden on this page.
        EXPECT_EQ(salon->dyeBottles[i]->color(), dyePalette(i));
        EXPECT_FALSE(salon->dyeBottles[i]->isVisible());
        EXPECT_FALSE(salon->dyeCaps[i]->isVisible());
    }
    // The tall-phone squeeze shows the arrow and the level button where a finger finds them.
    EXPECT_NEAR(worldCentreOf(salon->nextButton).y, 192.4f, 0.01f);
    EXPECT_NEAR(worldCentreOf(salon->levelButton).y, 964.4f, 0.01f);
}

// One scripted draw and the face it must give. A blink keeps the normal brows and lips and changes
// only the lashes and the eye overlay.
struct MoodCase {
    std::uint32_t draw;
    const char* eyebrow;
    const char* lips;
    bool blinks;
};

void PrintTo(const MoodCase& c, std::ostream* out) {
    *out << "draw " << c.draw;
}

class Moods : public HairSalonTest, public ::testing::WithParamInterface<MoodCase> {};

TEST_P(Moods, EveryThreeSecondsAMoodForOneSecondOrABlink) {
    // The draw is scripted before the scene is made, so it is already waiting when the first mood
    // tick asks for one.
    engine::Random::scriptArc4random({GetParam().draw});
    enterSalon();
    step(2.9s);
    EXPECT_EQ(salon->characterEyebrow->textureFile(), "HV_Eyebrow_Normal.png");
    // The clock goes from 2.9 s to 3.15 s, just past the tick at 3 s. That is also when a blink,
    // which closes 0.15 s after it starts, has its eyes shut.
    step(0.25s);
    EXPECT_EQ(salon->characterEyebrow->textureFile(), GetParam().eyebrow);
    EXPECT_EQ(salon->characterLips->textureFile(), GetParam().lips);
    EXPECT_EQ(salon->characterEyeBlink->textureFile(),
              GetParam().blinks ? "HV_Character_EyeAnimation1.png" : "HV_Character_EyeAnimation2.png");
    // The open lashes are hidden while the closed-eye overlay shows; the two must switch together
    // or both would be drawn.
    EXPECT_EQ(salon->characterEyelash->isVisible(), !GetParam().blinks);
    // At 4.05 s the one second of mood is over, and a blink ended long before.
    step(0.9s);
    EXPECT_EQ(salon->characterEyebrow->textureFile(), "HV_Eyebrow_Normal.png");
    EXPECT_EQ(salon->characterLips->textureFile(), "HV_Lips_Normal.png");
    EXPECT_EQ(salon->characterEyeBlink->textureFile(), "HV_Character_EyeAnimation2.png");
    EXPECT_TRUE(salon->characterEyelash->isVisible());
}

// The first three draws give moods and the other two a blink. The last, 4294967289, is 2^32 - 7
// and does not fit a signed 32-bit integer, so the choice has to hold for the generator's upper
// range too.
INSTANTIATE_TEST_SUITE_P(Draws, Moods,
                         ::testing::Values(MoodCase{10, "HV_Eyebrow_Happy.png", "HV_Lips_Happy.png", false},
                                           MoodCase{1, "HV_Eyebrow_Angry.png", "HV_Lips_Angry.png", false},
                                           MoodCase{2, "HV_Eyebrow_Sad.png", "HV_Lips_Angry.png", false},
                                           MoodCase{3, "HV_Eyebrow_Normal.png", "HV_Lips_Normal.png", true},
                                           MoodCase{4294967289u, "HV_Eyebrow_Normal.png",
                                                    "HV_Lips_Normal.png", true}),
                         harness::PrintedName());

TEST_F(HairSalonTest, ABlinkClosesTheEyesFromPointFifteenToPointThirty) {
    enterSalon();
    step(3.0s);
    struct Moment {
        engine::Seconds at;
        bool lashes;
        const char* overlay;
    };
    // Times from the blink's start, 3.0 s after creation.
    const Moment moments[] = {{0.1s, true, "HV_Character_EyeAnimation2.png"},
                              {0.2s, false, "HV_Character_EyeAnimation1.png"},
                              {0.35s, true, "HV_Character_EyeAnimation2.png"},
                              {0.5s, true, "HV_Character_EyeAnimation2.png"}};
    engine::Seconds now{0};
    for (const Moment& m : moments) {
        // The moments count from the blink's start while step() takes a duration, so only the
        // difference is stepped: 0.1, 0.1, 0.15 and 0.15 s. The list must therefore stay in rising
        // order.
        step(m.at - now);
        now = m.at;
        EXPECT_EQ(salon->characterEyelash->isVisible(), m.lashes) << m.at.count();
        EXPECT_EQ(salon->characterEyeBlink->textureFile(), m.overlay) << m.at.count();
    }
    // The blink has to end by itself; an action still running here would overlap the next one.
    EXPECT_EQ(salon->characterEyeBlink->numberOfRunningActions(), 0u);
}

TEST_F(HairSalonTest, TheHintShowsWhereToDragAndTapsTwice) {
    enterSalon();
    EXPECT_EQ(salon->hintHand->position(), engine::Point(152, 499));
    EXPECT_EQ(particleSystems("TapPartical.plist"), 0);
    step(0.85s);
    ASSERT_EQ(particleSystems("TapPartical.plist"), 1);
    EXPECT_EQ(findByTexture("HV_HairSalonHand.png")->position(), engine::Point(salon->hintHand->position()));
    auto* firstTap = dynamic_cast<engine::ParticleSystem*>(findIf([](const engine::Node& n) {
        auto* p = dynamic_cast<const engine::ParticleSystem*>(&n);
        return p && p->descriptionFile() == "TapPartical.plist";
    }));
    ASSERT_NE(firstTap, nullptr);
    // The tap appears 50 above the hand's starting point: 499 + 50 = 549.
    EXPECT_EQ(firstTap->position(), engine::Point(152, 549));
    EXPECT_EQ(firstTap->localZOrder(), 6011);
    // At 1.85 s the hand has finished its drag and is hidden at the far end.
    step(1.0s);
    EXPECT_EQ(salon->hintHand->position(), engine::Point(639, 672));
    EXPECT_FALSE(salon->hintHand->isVisible());
    // This brings the clock to 0.85 + 1.0 + 4.2 = 6.05 s, just past the 6 s tick.
    step(4.2s);
    EXPECT_TRUE(salon->hintHand->numberOfRunningActions() > 0) << "the 6 s tick runs the hint again";
}

TEST_F(HairSalonTest, IdlingForAMinuteLeavesNothingBehind) {
    enterSalon();
    // 9 s lies halfway between the hint ticks at 6 s and 12 s, when the taps are gone. The loop
    // steps by the tick's own period, so each later sample, up to 57 s, falls at the same point of
    // the cycle and the child counts can be compared.
    step(9.0s);
    std::size_t children = salon->childCount();
    EXPECT_EQ(particleSystems("TapPartical.plist"), 0);
    for (int i = 0; i < 8; ++i) {
        step(6.0s);
        EXPECT_LE(particleSystems("TapPartical.plist"), 2);
    }
    EXPECT_EQ(particleSystems("TapPartical.plist"), 0);
    EXPECT_EQ(salon->childCount(), children);
}

} // namespace
} // namespace hair_test
