#include <algorithm>

#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "readers/SpaViewConfig.h"
#include "spa_fixture.h"

namespace spa_test {
namespace {

// The z-ordered children of the spa layer that the face is made of, in drawing order among
// equal z: what the picture and the erasing rely on.
TEST_F(SpaTest, FaceStackKeepsItsZOrdersAndDrawingOrder) {
    SpaView* s = spa();
    struct Row {
        const engine::Node* node;
        int z;
        bool visible;
    };
    const Row rows[] = {
        {s->eraserBrush, -1, true},
        {s->background, 0, true},
        {s->eyeBack, 3, true},
        {s->characterBody, 3, true},
        {s->faceArea, 3, false},
        {s->bubbleDirt, 3, true},
        {s->noseDirt, 3, true},
        {s->bubbleMask, 3, false},
        {s->creamMask, 3, false},
        {s->sprayMask, 3, false},
        {s->faceSnapshotTexture, 3, true},
        {s->layerTexture, 3, true},
        {s->eyeLashes, 6, true},
        {s->closedEyes, 6, false},
        {s->eyePadSlotLeft, 6, false},
        {s->tipProbe, 6, false},
        {s->noseStripTarget, 6, true},
        {s->bottomPanel, 6, true},
        {s->towel, 8, true},
        {s->steamParticle, 8, true},
        {s->cucumberSlotLeft, 9, false},
        {s->nextButton, 10, true},
        {s->prevButton, 10, false},
        {s->toolPages[1], 10, true},
        {s->toolPages[2], 10, false},
        {s->cucumberSliceLeft, 15, true},
        {s->noseStrip, 15, true},
        {s->sprayParticle, 20, true},
        {s->checkPoints.front(), 20, true},
    };
    for (const Row& row : rows) {
        ASSERT_NE(row.node, nullptr);
        EXPECT_EQ(row.node->parent(), s) << row.node->describe();
        EXPECT_EQ(row.node->localZOrder(), row.z) << row.node->describe();
        EXPECT_EQ(row.node->isVisible(), row.visible) << row.node->describe();
    }
    EXPECT_EQ(settingSpa->localZOrder(), 10000);
    EXPECT_EQ(s->noseStripTarget->opacity(), 0);

    // Among z 3: the eyes, the body, the face area, the dirt, the masks, the pimples and
    // hairs, then the picture and the rinse layer on top.
    std::vector<const engine::Node*> expected = {
        s->eyeBack, s->leftEye,  s->rightEye, s->characterBody, s->faceArea,  s->bubbleDirt, s->snowDirt,
        s->dotDirt, s->noseDirt, s->eyeDirt,  s->bubbleMask,    s->creamMask, s->sprayMask};
    for (int i = 1; i <= s->pimpleCount; ++i) {
        expected.push_back(s->pimpleMarks[std::size_t(i)]);
        expected.push_back(s->pimpleHeads[std::size_t(i)]);
    }
    for (int i = 1; i <= s->eyebrowHairCount; ++i)
        expected.push_back(s->eyebrowHairs[std::size_t(i)]);
    expected.push_back(s->faceSnapshotTexture);
    expected.push_back(s->layerTexture);
    std::vector<const engine::Node*> actual;
    for (const auto& child : s->children())
        if (child->localZOrder() == 3) actual.push_back(child.get());
    EXPECT_EQ(actual, expected);
}

TEST_F(SpaTest, BuildsEveryPimpleAndHairOfTheLayoutWithTheirImages) {
    SpaView* s = spa();
    ASSERT_EQ(s->pimpleCount, SpaViewConfig::totalPimple());
    ASSERT_EQ(s->eyebrowHairCount, SpaViewConfig::totalEyebrowhair());
    ASSERT_GT(s->pimpleCount, 0);
    ASSERT_GT(s->eyebrowHairCount, 5);
    for (int i = 1; i <= s->pimpleCount; ++i) {
        EXPECT_EQ(s->pimpleMarks[std::size_t(i)]->textureFile(), "SV_Pimple1.png");
        EXPECT_EQ(s->pimpleHeads[std::size_t(i)]->textureFile(), "SV_Pimple2.png");
        EXPECT_EQ(s->pimpleHeads[std::size_t(i)]->position(), SpaViewConfig::PositionOfPimple(i));
    }
    int n = s->eyebrowHairCount;
    for (int i = 1; i <= n; ++i) {
        const engine::Sprite* hair = s->eyebrowHairs[std::size_t(i)];
        int image = i <= 5 ? i : i - 5;
        EXPECT_EQ(hair->textureFile(), "SV_eyebrow" + std::to_string(image) + ".png");
        EXPECT_EQ(hair->scaleX() < 0, i <= n / 2) << "hair " << i;
    }
    EXPECT_TRUE(logs().contains("total Eye brow hair : " + std::to_string(n)));
}

TEST_F(SpaTest, OpensOnPageOneWithTheEyesOpenAndNoToolActive) {
    SpaView* s = spa();
    EXPECT_EQ(s->Next_Tag, 1);
    EXPECT_EQ(s->Which_Tool_To_Move, 0);
    EXPECT_EQ(s->touchLogCounter, 1);
    for (int page = 1; page <= 6; ++page)
        EXPECT_EQ(s->toolPages[std::size_t(page)]->isVisible(), page == 1);
    EXPECT_TRUE(std::none_of(s->stepDone.begin(), s->stepDone.end(), [](bool b) { return b; }));
    EXPECT_EQ(s->eraserBrush->blendFunc(), engine::BlendFunc::erase());
    EXPECT_FLOAT_EQ(s->eraserBrush->scale(), 0.75f);
    // The stand-in that is never seen.
    EXPECT_EQ(s->standSprites[PimpleSmoother]->scaleX(), 0);
    EXPECT_LT(s->panelSprites[PimpleRemover]->scaleX(), 0);
    EXPECT_EQ(s->panelSprites[BubbleShower]->anchorPoint(), engine::Point(0.82f, 0.35f));
}

TEST_F(SpaTest, EnteringTheSpaClearsTheItemChoices) {
    MakeupIteamDefault[0] = 3;
    DressupIteamDefault[1] = 4;
    replaceSceneScaled(SpaView::scene());
    stepFrames(2);
    EXPECT_EQ(MakeupIteamDefault[0], 0);
    EXPECT_EQ(DressupIteamDefault[1], 0);
}

// The picture is the live face drawn straight: the sprites the picture lists, in its order,
// each with its own transform, whatever squeezes the layer or the scene.
engine::Image drawnDirectly(SpaView* s, bool withNose) {
    engine::RefPtr<engine::RenderTexture> direct(engine::RenderTexture::create(768, 1024));
    direct->beginWithClear(0, 0, 0, 0);
    for (engine::Sprite* node : {s->background, s->characterBody, s->towel, s->eyeBack, s->leftEye,
                                 s->rightEye, s->bubbleDirt, s->snowDirt, s->dotDirt})
        node->visit();
    if (withNose) s->noseDirt->visit();
    s->eyeDirt->visit();
    for (int i = 1; i <= s->pimpleCount; ++i) {
        s->pimpleMarks[std::size_t(i)]->visit();
        s->pimpleHeads[std::size_t(i)]->visit();
    }
    for (int i = 1; i <= s->eyebrowHairCount; ++i)
        s->eyebrowHairs[std::size_t(i)]->visit();
    direct->end();
    return direct->image();
}

TEST_F(SpaTest, VisitDataPutsTheLiveFaceIntoItsPicture) {
    SpaView* s = spa();
    EXPECT_TRUE(samePixels(s->faceSnapshotTexture->image(), drawnDirectly(s, true)));

    // Squeezed by the ad band and the tall layout, the picture still has the face in place.
    runningScene()->setScaleY(0.7f);
    s->visitData();
    EXPECT_TRUE(samePixels(s->faceSnapshotTexture->image(), drawnDirectly(s, true)));
    runningScene()->setScaleY(1.0f);

    // The nose above the picture stays out of it.
    s->noseDirt->setLocalZOrder(4);
    s->visitData();
    engine::Image withoutNose = s->faceSnapshotTexture->image();
    EXPECT_TRUE(samePixels(withoutNose, drawnDirectly(s, false)));
    EXPECT_FALSE(samePixels(withoutNose, drawnDirectly(s, true)));
}

TEST_F(SpaTest, VisitDataShowsOnlyTheActiveToolsMask) {
    SpaView* s = spa();
    struct Row {
        int tool;
        engine::Sprite* shown;
    };
    for (Row row : {Row{1, s->bubbleMask}, Row{3, s->creamMask}, Row{14, s->sprayMask}, Row{2, nullptr}}) {
        for (engine::Sprite* mask : {s->bubbleMask, s->creamMask, s->sprayMask})
            mask->setVisible(false);
        s->Which_Tool_To_Move = row.tool;
        s->visitData();
        for (engine::Sprite* mask : {s->bubbleMask, s->creamMask, s->sprayMask})
            EXPECT_EQ(mask->isVisible(), mask == row.shown) << "tool " << row.tool;
    }
}

TEST_F(SpaTest, MaskDoneErasesItsGridOnlyForItsPageAndTool) {
    SpaView* s = spa();
    // Tool 2 on page 2 matches nothing: the picture stays, the tool is dropped.
    s->Next_Tag = 2;
    s->Which_Tool_To_Move = 2;
    engine::Image before = s->faceSnapshotTexture->image();
    s->Mask_Done();
    EXPECT_EQ(s->Which_Tool_To_Move, 0);
    EXPECT_TRUE(samePixels(s->faceSnapshotTexture->image(), before));

    // The foam brush on page 1: the grid's rectangle is erased, the hair above it stays.
    s->Next_Tag = 1;
    s->Which_Tool_To_Move = 1;
    s->Mask_Done();
    EXPECT_EQ(s->Which_Tool_To_Move, 0);
    step(0.2s); // the grid is drawn by frame shares
    engine::Image after = s->faceSnapshotTexture->image();
    auto alphaAt = [&](const engine::Image& image, int x, int y) { return image.pixel(x, 1023 - y).a; };
    EXPECT_EQ(alphaAt(after, 400, 500), 0);
    EXPECT_EQ(alphaAt(after, 200, 310), 0);
    EXPECT_EQ(alphaAt(before, 400, 900), 255);
    EXPECT_EQ(alphaAt(after, 400, 900), 255);
    EXPECT_EQ(s->panelSprites[BubbleBrush]->numberOfRunningActions(), 1u);
}

// Every tool's panel sprite, and its stand or bottle where the shelf gives it one, lie on the
// page of its row; the plates too; no page holds a stand the shelf does not know.
TEST_F(SpaTest, EveryPageSpriteLiesOnItsToolsPage) {
    SpaView* s = spa();
    for (int tool = 1; tool <= kSpaToolCount; ++tool) {
        const SpaToolInfo& info = spaToolInfo(tool);
        engine::Layer* page = s->toolPages[std::size_t(info.page)];
        ASSERT_NE(s->panelSprites[std::size_t(tool)], nullptr) << "tool " << tool;
        EXPECT_EQ(s->panelSprites[std::size_t(tool)]->parent(), page) << "tool " << tool;
        EXPECT_EQ(s->panelSpriteOf(tool), s->panelSprites[std::size_t(tool)]);
        engine::Sprite* stand = s->standSprites[std::size_t(tool)];
        EXPECT_EQ(stand != nullptr, info.stand != SpaStand::None) << "tool " << tool;
        if (stand) EXPECT_EQ(stand->parent(), page) << "tool " << tool;
    }
    EXPECT_EQ(s->panelSpriteOf(NoTool), nullptr);
    EXPECT_EQ(s->cucumberPlate->parent(), s->toolPages[2]);
    EXPECT_EQ(s->eyePadPlate->parent(), s->toolPages[4]);
    EXPECT_EQ(s->standSprites[BubbleBrush]->textureFile(), "SV_Panel_BubbleStand.png");
    EXPECT_EQ(s->standSprites[ShinerBrush]->textureFile(), "SV_Panel_ShinerBottle.png");
}

} // namespace
} // namespace spa_test
