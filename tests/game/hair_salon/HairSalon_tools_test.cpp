/*
 * Calls the salon's tool methods with chosen points and checks what they do to strands, foam,
 * drops and falling pieces. A typical test poses one strand, finds a point on it with along(),
 * calls the tool once and reads the strand back. Results depend on state kept between calls: the
 * recorded rotations, the drag's start point and the running tags of bubbles and drops. The last
 * tests go on until the sprite batches overflow, and check that the oldest sprites make room for
 * the newest.
 */
#include <cmath>
#include <ostream>

#include "engine/SpriteBatch.h"
#include "hair_salon_fixture.h"
#include "harness/PrintedName.h"

namespace hair_test {
namespace {

// Each tool called straight with a point, on strands set up for the case; every odd draw
// and every third draw comes true (arc4random answers 1).
class ToolTest : public HairSalonTest {
  protected:
    // The draws are scripted last, after the scene has been built and has run for half a second,
    // so draws taken up to then do not touch the script.
    void SetUp() override {
        HairSalonTest::SetUp();
        if (HasFatalFailure()) return;
        enterSalon();
        step(0.5s);
        engine::Random::scriptArc4random({1});
    }
    engine::Sprite* front(int i) const { return salon->FrontHair[i]; }
    // A strand upright from its root at full width, so points along it are plain.
    engine::Sprite* uprightFront(int i, float length = 1) const {
        // This changes the scene's own strand and returns it. Position, visibility and style stay
        // as they were, so tests that depend on those set them too.
        engine::Sprite* strand = front(i);
        strand->setRotation(0);
        strand->setScale(1, length);
        return strand;
    }
    // Counts the cut-off pieces in the scene. A piece carries its strand's picture, but so do many
    // other strands, so both hair families have to be excluded or every lock of that style would
    // count as a piece.
    std::size_t pieces(const engine::Sprite* strand) const {
        std::size_t count = 0;
        for (const auto& child : salon->children())
            if (child.get() != strand && child->textureFile() == strand->textureFile() &&
                std::find(salon->FrontHair.begin(), salon->FrontHair.end(), child.get()) ==
                    salon->FrontHair.end() &&
                std::find(salon->BackHair.begin(), salon->BackHair.end(), child.get()) ==
                    salon->BackHair.end())
                ++count;
        return count;
    }
};

TEST_F(ToolTest, ShampooFoamsOnceAMoveOnlyOnFrontHairLeftOf600) {
    engine::Point onHair = along(front(1), 0.5f);
    ASSERT_LT(onHair.x, 600);
    int over = 0;
    // Counts the strands under the point. With more than one there, the single bubble expected
    // below shows that foam comes once per move and not once per strand.
    for (int i = 0; i < salon->frontHairCount; ++i)
        over += passesFingerTest(front(i), onHair);
    ASSERT_GT(over, 1) << "the point should lie over several strands";
    salon->Shampoo_Method(onHair);
    EXPECT_EQ(salon->liveBubbles().size(), 1u);
    EXPECT_EQ(salon->bubbleBatch->childCount(), 1u);
    EXPECT_EQ(salon->bubbleBatch->children().front()->tag(), 5000);
    EXPECT_EQ(salon->nextBubbleTag, 5001);
    EXPECT_EQ(salon->shampooHand->position(), onHair);

    salon->Shampoo_Method({384, 80}); // the shelf, no hair
    engine::Sprite* right = uprightFront(150);
    // At x 650 this strand is past the limit of 600. The point does lie on hair, so only the limit
    // can explain why the count stays at 1.
    right->setPosition(650, 600);
    salon->Shampoo_Method(along(right, 0.5f));
    EXPECT_EQ(salon->liveBubbles().size(), 1u);
}

TEST_F(ToolTest, TowelTurnsStrandsAlongTheDragAndWipesFoam) {
    engine::Sprite* strand = uprightFront(20);
    strand->setRotation(30);
    // Records the 30 degrees just set. Without this the record would hold the old rotation, and
    // the turn would start from a stale value.
    salon->SetPreviousRotation();
    engine::Point p = along(strand, 0.6f);
    // Foams the very point the towel is about to pass, so there is a bubble to wipe.
    salon->Shampoo_Method(p);
    ASSERT_EQ(salon->liveBubbles().size(), 1u);
    salon->touchStart = p - engine::Point(50, 0); // a drag to the right
    salon->Towel_Method(p);
    EXPECT_FLOAT_EQ(strand->rotation(), 90);
    EXPECT_FLOAT_EQ(salon->frontDragAngle[20], 90);
    EXPECT_FLOAT_EQ(salon->frontPrevRotation[20], 90);
    EXPECT_TRUE(salon->liveBubbles().empty());
    EXPECT_EQ(salon->bubbleBatch->childCount(), 0u);
}

TEST_F(ToolTest, CombAddsTheDragToARotationLeftStaleByTheDryer) {
    engine::Sprite* strand = uprightFront(20);
    // The record is taken at 0 degrees, before the strand is turned to 40, and so lags behind the
    // real rotation.
    salon->SetPreviousRotation();
    strand->setRotation(40); // turned without SetPreviousRotation
    engine::Point p = along(strand, 0.6f);
    salon->touchStart = p - engine::Point(0, 50); // straight up: 0 degrees
    salon->CombMethod(p);
    EXPECT_FLOAT_EQ(strand->rotation(), 40) << "40 + (0 - 0)";
    // The strand now leans at 40, so its points have moved and are worked out again. The first
    // stroke also brought the record up to 40, which is why this one adds 180 - 40 and ends
    // exactly on the drag's angle.
    salon->touchStart = along(strand, 0.6f) + engine::Point(0, 50); // straight down: 180 degrees
    salon->CombMethod(along(strand, 0.6f));
    EXPECT_FLOAT_EQ(strand->rotation(), 180) << "40 + (180 - 40)";
}

TEST_F(ToolTest, ShowerWetsStrandsOnceAndDripsOnThem) {
    engine::Sprite* strand = front(30);
    engine::Point root = strand->position();
    // The spray's probe sits 120 left of the finger and 11 above it.
    engine::Point finger = root + engine::Point(120, -11);
    // The probe lands on the strand's root: 120 - 120 = 0 across and -11 + 11 = 0 up.
    salon->Shower_Method(finger);
    EXPECT_EQ(strand->rotation(), 180);
    EXPECT_EQ(salon->hitProbe->scaleX(), 4);
    EXPECT_EQ(salon->frontPrevRotation[30], 180);
    std::size_t drops = salon->liveDrops().size();
    EXPECT_GT(drops, 0u);
    EXPECT_EQ(salon->dropBatch->childCount(), drops);
    // The same finger again: strands already at 180 are skipped, so no drop is added.
    salon->Shower_Method(finger);
    EXPECT_EQ(salon->liveDrops().size(), drops) << "wet strands are not hit again";
}

TEST_F(ToolTest, DryerPointsAwayFromTheFingerAndOrdersByDistance) {
    engine::Sprite* near = front(40);
    engine::Sprite* far = front(41);
    int farZ = far->localZOrder();
    engine::Point root = near->position();
    // Right above the root, 100.6 away: hanging, drawn at 1699.
    salon->BlowerMethod(root + engine::Point(0, 100.6f));
    EXPECT_FLOAT_EQ(near->rotation(), 180);
    EXPECT_EQ(near->localZOrder(), 1699);
    // The finger is far to the left, so the strand turns to 90 and points right, away from it. The
    // order would be 1800 - 3000 = -1200, which is not applied.
    salon->BlowerMethod(root + engine::Point(-3000, 0));
    EXPECT_FLOAT_EQ(near->rotation(), 270 - 180);
    EXPECT_EQ(near->localZOrder(), 1699) << "beyond 1799 units a strand keeps its order";
    (void)farZ;
    engine::Sprite* back = salon->BackHair[5];
    // With the finger to the right a back strand points left, at 270. Unlike a front strand it
    // keeps its fixed order even at a distance of 10.
    salon->BlowerMethod(back->position() + engine::Point(10, 0));
    EXPECT_FLOAT_EQ(back->rotation(), 270);
    EXPECT_EQ(back->localZOrder(), kBackHairZ);
}

TEST_F(ToolTest, DryerLeavesStubsAndShavedStrandsAlone) {
    engine::Sprite* stub = front(40);
    stub->setScale(0.04f);
    engine::Sprite* shaved = front(41);
    shaved->setVisible(false);
    // Both rotations are noted before the call, since the strands keep whatever angle the default
    // hairdo gave them.
    float stubTurn = stub->rotation(), shavedTurn = shaved->rotation();
    salon->BlowerMethod(stub->position() + engine::Point(0, 50));
    EXPECT_EQ(stub->rotation(), stubTurn);
    EXPECT_EQ(shaved->rotation(), shavedTurn);
}

// The cutting tools on one strand under the finger.
struct CutCase {
    const char* name;
    int tool;
    float length;     // the strand's scale y before the cut
    float fraction;   // where the finger is along the picture, as a fraction of its height
    float shift;      // the scissor's tall-phone shift, in the strand's space
    float wantLength; // scale y after, or -1: the same
    float wantWidth;
    bool wantVisible;
    std::size_t wantPieces;
};

void PrintTo(const CutCase& c, std::ostream* out) {
    *out << c.name;
}

class Cuts : public ToolTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(Cuts, CutsShortensStubsOrShaves) {
    const CutCase& c = GetParam();
    engine::Sprite* strand = uprightFront(60, c.length);
    strand->setPosition(700, 300); // away from the other strands
    strand->setVisible(true);
    const float height = strand->contentSize().height;
    // The shift is given in picture units, so it is divided by the height to become a fraction. On
    // a picture 400 high, 0.5 with a shift of 100 gives 0.5 + 0.25 = 0.75.
    engine::Point p = along(strand, c.fraction + c.shift / height);
    float want = c.wantLength;
    // The distance from root to finger is cut to a whole number before dividing: on a picture 400
    // high, 150.7 becomes 150 / 400 = 0.375. For the scissor the distance includes the shift,
    // because p does.
    if (want == 0) want = std::trunc(strand->position().distance(p)) / height; // the cut ratio
    switch (c.tool) {
    case Scissor:
        salon->SccisorMethod(p);
        break;
    case Trimmer:
        salon->TrimmerMethod(p);
        break;
    case Razor:
        salon->RazorMethod(p);
        break;
    }
    // A negative want stands for no change and is compared with the starting length.
    EXPECT_FLOAT_EQ(strand->scaleY(), want < 0 ? c.length : want);
    EXPECT_FLOAT_EQ(strand->scaleX(), c.wantWidth);
    EXPECT_EQ(strand->isVisible(), c.wantVisible);
    EXPECT_EQ(pieces(strand), c.wantPieces);
}

// wantLength 0 means: the cut ratio at the finger.
INSTANTIATE_TEST_SUITE_P(
    Tools, Cuts,
    ::testing::Values(CutCase{"ScissorCutsAtTheShiftedFinger", Scissor, 1.0f, 0.5f, 100, 0, 1, true, 1},
                      CutCase{"ScissorLeavesAShortStrand", Scissor, 0.15f, 0.5f, 100, -1, 1, true, 0},
                      CutCase{"ScissorMissesWithoutTheShift", Scissor, 1.0f, 0.2f, 0, -1, 1, true, 0},
                      CutCase{"TrimmerCuts", Trimmer, 1.0f, 0.5f, 0, 0, 1, true, 1},
                      CutCase{"TrimmerStubsAShortStrand", Trimmer, 0.15f, 0.5f, 0, 0.04f, 0.04f, true, 1},
                      CutCase{"RazorCuts", Razor, 1.0f, 0.5f, 0, 0, 1, true, 1},
                      CutCase{"RazorShavesAShortStrand", Razor, 0.15f, 0.5f, 0, -1, 1, false, 1}),
    harness::PrintedName());

TEST_F(ToolTest, AStrandWithoutPictureIsNeverCut) {
    engine::Sprite* strand = uprightFront(60, 0.5f);
    // The missing picture gives a height of 0. The cut ratio divides by the height, so a cut here
    // would leave a scale that is not finite.
    strand->setTexture(std::string("HV_no_such_picture.png"));
    ASSERT_EQ(strand->contentSize().height, 0);
    strand->setScale(0.04f); // a stub: the razor tests it by box
    salon->RazorMethod(strand->position());
    salon->TrimmerMethod(strand->position());
    salon->SccisorMethod(strand->position());
    EXPECT_TRUE(std::isfinite(strand->scaleY()));
    EXPECT_FLOAT_EQ(strand->scaleY(), 0.04f);
    EXPECT_TRUE(strand->isVisible());
}

// A strand's scale and visibility before the oil, and the scale y wanted after it.
struct OilCase {
    const char* name;
    float width, length;
    bool visible;
    float wantLength;
};

void PrintTo(const OilCase& c, std::ostream* out) {
    *out << c.name;
}

class Oil : public ToolTest, public ::testing::WithParamInterface<OilCase> {};

TEST_P(Oil, RegrowsUnderTheProbe) {
    const OilCase& c = GetParam();
    engine::Sprite* strand = uprightFront(70);
    strand->setScale(c.width, c.length);
    strand->setVisible(c.visible);
    salon->HairOilMethod(strand->position());
    EXPECT_FLOAT_EQ(strand->scaleY(), c.wantLength);
    // Any strand shorter than full gets its full width back at once, while its length returns step
    // by step. A full one keeps its width.
    EXPECT_FLOAT_EQ(strand->scaleX(), c.length < 1 ? 1 : c.width);
    EXPECT_TRUE(strand->isVisible() || c.length >= 1);
    EXPECT_EQ(salon->magicParticle->position(), strand->position());
}

// Each use adds 0.1 to a strand below full length: 0.5 becomes 0.6 and 0.04 becomes 0.14. The sum
// is not capped, so 0.95 ends at 1.05, and from 1 upwards nothing is added.
INSTANTIATE_TEST_SUITE_P(Strands, Oil,
                         ::testing::Values(OilCase{"Shaved", 1, 0.5f, false, 0.6f},
                                           OilCase{"Stub", 0.04f, 0.04f, true, 0.14f},
                                           OilCase{"AlmostFull", 1, 0.95f, true, 1.05f},
                                           OilCase{"Full", 1, 1, true, 1}),
                         harness::PrintedName());

struct StyleCase {
    int tool;
    int style;
};

class Styles : public ToolTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(Styles, RestyleStrandsUnderTheFingerButNotStubsOrShaved) {
    int style = GetParam().style;
    engine::Sprite* shown = uprightFront(80);
    engine::Sprite* shaved = uprightFront(81);
    // All three strands share one root, so the finger is over each of them and only their state
    // can make the tool pass one by.
    shaved->setPosition(shown->position());
    shaved->setVisible(false);
    engine::Sprite* stub = uprightFront(82);
    stub->setPosition(shown->position());
    // Only the width is reduced. The length stays full, so the narrow width alone must mark this
    // strand as a stub.
    stub->setScaleX(0.04f);
    salon->isFrontHairStraight[80] = salon->isFrontHairStraight[81] = salon->isFrontHairStraight[82] = 0;
    engine::Point p = along(shown, 0.1f);
    switch (GetParam().tool) {
    case Straightener:
        salon->StraightMethod(p);
        break;
    case CurlingTool:
        salon->CurlMethod(p);
        break;
    case SoftCurlingTool:
        salon->SoftCurlMethod(p);
        break;
    }
    EXPECT_EQ(shown->textureFile(), strandImage(style));
    EXPECT_EQ(salon->isFrontHairStraight[80], style);
    EXPECT_EQ(salon->isFrontHairStraight[81], 0);
    EXPECT_EQ(salon->isFrontHairStraight[82], 0);
}

// The names are built from the tool numbers, which differ between the cases; GoogleTest requires
// unique names of plain letters and digits.
INSTANTIATE_TEST_SUITE_P(Tools, Styles,
                         ::testing::Values(StyleCase{Straightener, Straight}, StyleCase{CurlingTool, Curl},
                                           StyleCase{SoftCurlingTool, SoftCurl}),
                         [](const auto& info) { return "Tool" + std::to_string(info.param.tool); });

TEST_F(ToolTest, DyeColoursEachStrandWithAPuffAboveIt) {
    salon->selectedDye = dyePalette(6);
    engine::Point p = along(front(1), 0.5f);
    std::vector<engine::Sprite*> hit;
    // The strands expected to change are gathered first, with the same finger test, from both
    // families. Their number is then also the number of puffs wanted.
    for (int i = 0; i < salon->frontHairCount; ++i)
        if (passesFingerTest(front(i), p)) hit.push_back(front(i));
    for (int i = 0; i < salon->backHairCount; ++i)
        if (passesFingerTest(salon->BackHair[i], p)) hit.push_back(salon->BackHair[i]);
    ASSERT_GE(hit.size(), 2u);
    std::size_t before = salon->childCount();
    salon->ColorMethod(p);
    EXPECT_EQ(salon->childCount(), before + hit.size());
    for (engine::Sprite* strand : hit) {
        EXPECT_EQ(strand->color(), dyePalette(6));
        bool puffAbove = false;
        // Strands may share a drawing order, so this asks only that some puff lies directly above
        // each one; the child count has already settled how many there are.
        for (const auto& child : salon->children())
            puffAbove |= child->textureFile() == "HV_HairParticleImage.png" &&
                         child->localZOrder() == strand->localZOrder() + 1;
        EXPECT_TRUE(puffAbove);
    }
    step(0.2s);
    EXPECT_EQ(salon->childCount(), before) << "puffs go after 0.15 s";
}

TEST_F(ToolTest, FallingPiecesGoAfterHalfASecond) {
    engine::Sprite* strand = uprightFront(60);
    salon->ParticleGenerator(strand, along(strand, 0.5f), 0.25f);
    ASSERT_EQ(pieces(strand), 1u);
    const engine::Node* piece = findIf([&](const engine::Node& n) {
        // A piece has the length that was cut off: the strand keeps 0.25, so the piece gets 1 -
        // 0.25 = 0.75. That scale is what picks it out among the children with the same picture.
        return n.textureFile() == strand->textureFile() && n.scaleY() == 0.75f;
    });
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->localZOrder(), strand->localZOrder());
    step(0.55s);
    EXPECT_EQ(pieces(strand), 0u);
}

// A full batch holds exactly the newest kBatchCapacity sprites that `nextTag` counted, in the
// order they came, and nothing else.
void expectNewestKept(const engine::SpriteBatch* batch, const std::vector<engine::Sprite*>& live,
                      int nextTag) {
    // A failed ASSERT leaves only this helper, not the calling test. It stops here so that the
    // loop below never indexes two lists of different sizes.
    ASSERT_EQ(live.size(), HairSalon::kBatchCapacity);
    ASSERT_EQ(batch->childCount(), live.size());
    // Tags run on without gaps, so the oldest survivor is one capacity behind the next tag: with a
    // capacity of 100 and a next tag of 5300, the batch must hold 5200 to 5299.
    int tag = nextTag - static_cast<int>(HairSalon::kBatchCapacity);
    for (std::size_t i = 0; i < live.size(); ++i, ++tag) {
        EXPECT_EQ(live[i]->tag(), tag);
        EXPECT_EQ(batch->children()[i].get(), live[i]);
    }
}

TEST_F(ToolTest, ScrubbingKeepsOnlyTheNewestBubbles) {
    choose(Shampoo);
    engine::Point top = along(front(1), 0.4f);
    engine::Point bottom = top + engine::Point(0, 80);
    // Bubble tags start at 5000, so the loop ends once three times the capacity has been made and
    // at least two thirds of the bubbles have had to give way.
    for (int stroke = 0; salon->nextBubbleTag < 5000 + 3 * static_cast<int>(HairSalon::kBatchCapacity);
         ++stroke) {
        ASSERT_LT(stroke, 2000) << "the strokes stopped foaming";
        // Strokes alternate in direction, so each begins where the one before ended.
        if (stroke % 2)
            dragLayer(bottom, top);
        else
            dragLayer(top, bottom);
        ASSERT_LE(salon->liveBubbles().size(), HairSalon::kBatchCapacity);
        // The list and the batch must shrink together after every stroke; a bubble dropped from
        // one but not the other would leave a sprite nobody tracks or a pointer to a removed one.
        ASSERT_EQ(salon->bubbleBatch->childCount(), salon->liveBubbles().size());
    }
    step(1s);
    expectNewestKept(salon->bubbleBatch, salon->liveBubbles(), salon->nextBubbleTag);
    for (engine::Sprite* bubble : salon->liveBubbles())
        EXPECT_EQ(bubble->numberOfRunningActions(), 1u) << "the newest still pulse";
}

TEST_F(ToolTest, ShoweringKeepsOnlyTheNewestDrops) {
    engine::Point finger = front(30)->position() + engine::Point(120, -11);
    // Drop tags start at 2000. The extra 7 carries the count past a whole multiple of the
    // capacity, so the check does not rely on stopping right at a full turn.
    while (salon->nextDropTag < 2000 + 2 * static_cast<int>(HairSalon::kBatchCapacity) + 7) {
        int before = salon->nextDropTag;
        // The shower leaves strands at 180 and passes over those, so each round turns both
        // families back to 0.
        for (int i = 0; i < salon->frontHairCount; ++i) // dry again, to be hit again
            front(i)->setRotation(0);
        for (int i = 0; i < salon->backHairCount; ++i)
            salon->BackHair[i]->setRotation(0);
        salon->Shower_Method(finger);
        // Also keeps the loop from running forever if a round adds no drop.
        ASSERT_GT(salon->nextDropTag, before) << "the spray should drip";
        ASSERT_LE(salon->liveDrops().size(), HairSalon::kBatchCapacity);
        stepFrames(1);
    }
    expectNewestKept(salon->dropBatch, salon->liveDrops(), salon->nextDropTag);
}

} // namespace
} // namespace hair_test
