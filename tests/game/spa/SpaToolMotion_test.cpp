#include "spa/SpaToolMotion.h"

#include <gtest/gtest.h>

#include "engine/Actions.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "harness/EngineTest.h"
#include "spa/SpaShelf.h"

namespace {

using namespace std::chrono_literals;

// A page sprite, the sprite a finger drags and a companion, plain squares on a running scene
// (the design space is the window's, so design units are layer units).
class SpaToolMotionTest : public harness::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        runScene(scene);
        panel = square({300, 100});
        item = square({5000, 5000});
        companion = square({6000, 6000});
    }
    engine::Sprite* square(engine::Point at) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(
            engine::Texture::create(engine::Image(10, 10, {255, 255, 255, 255}), "square"));
        sprite->setPosition(at);
        scene->addChild(sprite, page_z::tool);
        return sprite;
    }
    SpaToolMotion motion(int tool, bool itemDragged = false) {
        return SpaToolMotion(spaToolInfo(tool), panel, itemDragged ? item : panel, companion);
    }

    engine::Scene* scene = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* item = nullptr;
    engine::Sprite* companion = nullptr;
};

// Taken up, dragged and flown home, every holder comes back as it lay: at home, at its z, at
// its turn and unmirrored, with its companion parked where its row says.
TEST_F(SpaToolMotionTest, AHolderComesHomeAsItLay) {
    for (int tool : {PimpleRemover, PimpleSmoother, EyebrowRemover, GlowBrush, ShinerBrush}) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        const SpaToolInfo& info = spaToolInfo(tool);
        float rest = info.restTurn.value_or(0);
        panel->setPosition(300, 100);
        panel->setRotation(rest);
        panel->setScaleX(1);
        SpaToolMotion m = motion(tool);

        engine::Point home = m.takeUp();
        EXPECT_EQ(home, engine::Point(300, 100));
        EXPECT_EQ(panel->localZOrder(), page_z::raised);
        EXPECT_FLOAT_EQ(panel->scaleX(), info.mirrored ? -1.0f : 1.0f);
        step(0.35s);
        EXPECT_FLOAT_EQ(panel->rotation(), info.pickTurn.value_or(rest));

        m.follow({400, 500});
        EXPECT_EQ(panel->position(), engine::Point(400, 500) + info.dragOffset);
        EXPECT_EQ(companion->position(), engine::Point(400, 500) + info.companionOffset);

        m.flyHome(home);
        EXPECT_EQ(panel->localZOrder(), page_z::tool);
        EXPECT_EQ(companion->position(), info.companionParked);
        step(0.35s);
        EXPECT_EQ(panel->position(), home);
        EXPECT_FLOAT_EQ(panel->rotation(), rest);
        EXPECT_FLOAT_EQ(panel->scaleX(), 1.0f);
        EXPECT_EQ(panel->numberOfRunningActions(), 0u);
    }
}

// A pimple tool let go while it jiggles flies straight home: the jiggle stops, the flight alone
// moves it.
TEST_F(SpaToolMotionTest, TheFlightHomeStopsAJiggle) {
    SpaToolMotion m = motion(PimpleRemover);
    engine::Point home = m.takeUp();
    m.follow({400, 400});
    engine::Action* jiggle = engine::Sequence::create(
        {engine::MoveTo::create(0.1s, {410, 520}), engine::MoveTo::create(0.1s, {390, 540})});
    jiggle->setTag(SpaToolMotion::kJiggleTag);
    panel->runAction(jiggle);
    step(0.05s);
    m.flyHome(home);
    EXPECT_EQ(panel->numberOfRunningActions(), 1u);
    step(0.35s);
    EXPECT_EQ(panel->position(), home);
}

// The steamer flies home in 0.1 s, the others in 0.3 s; the steamer and the showers get their
// resting picture back; the nose strip's panel sprite is never raised.
TEST_F(SpaToolMotionTest, FlightsPicturesAndRaisesFollowTheRow) {
    struct Case {
        int tool;
        float seconds;
        const char* image; // null: the picture it had
    };
    for (Case c : {Case{Steamer, 0.1f, "SV_Panel_Steamer.png"},
                   Case{BubbleShower, 0.3f, "SV_Panel_Shower.png"}, Case{GlowBrush, 0.3f, nullptr}}) {
        SCOPED_TRACE("tool " + std::to_string(c.tool));
        panel->setPosition(300, 100);
        SpaToolMotion m = motion(c.tool);
        engine::Point home = m.takeUp();
        m.follow({400, 400});
        std::string before = panel->textureFile();
        m.flyHome(home);
        EXPECT_EQ(panel->textureFile(), c.image ? c.image : before);
        step(engine::Seconds(c.seconds - 0.05f));
        EXPECT_NE(panel->position(), home);
        step(0.1s);
        EXPECT_EQ(panel->position(), home);
    }

    panel->setLocalZOrder(page_z::tool);
    motion(NoseMaskRemover, true).takeUp();
    EXPECT_EQ(panel->localZOrder(), page_z::tool);
}

// A slice or pad: the panel sprite hides while the item is in the hand, the item flies back
// onto it and is parked, and the panel sprite shows as it lands.
TEST_F(SpaToolMotionTest, AnItemIsSentBackOntoItsPanelSprite) {
    for (int tool : {CucumberLeft, EyeMarkRemoverRight}) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        SpaToolMotion m = motion(tool, true);
        m.takeItem({350, 450});
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(item->position(), engine::Point(350, 450));
        m.follow({360, 460});
        EXPECT_EQ(item->position(), engine::Point(360, 510));
        EXPECT_EQ(panel->position(), engine::Point(300, 100));
        m.sendBack();
        EXPECT_EQ(item->localZOrder(), spa_z::floating);
        step(0.2s);
        EXPECT_FALSE(panel->isVisible());
        step(0.15s);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_GT(item->position().x, 10000);
    }
}

} // namespace
