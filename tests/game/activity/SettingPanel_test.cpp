/*
 * Drives the in-game toolbar on a running scene: a test taps an item or calls the toolbar's
 * callback, moves time on in fixed steps, then reads the globals, logs, audio calls, host calls
 * and the screen being faded to. The navigation tests lean on that stepped time: taps count after
 * three seconds, and an accepted one starts a 1.5 second fade 1.25 seconds later. Level, music,
 * effects and the busy flag are globals shared with the game, and some tests set them directly.
 * The share tests note a colour and its place first, then look for it in the saved PNG.
 */
#include "activity/SettingPanel.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>

#include "bridge/demoClass.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuImageItem.h"
#include "engine/Sprite.h"
#include "hair_salon/HairSalon.h"
#include "level_fixture.h"
#include "navigation/LevelScenes.h"
#include "spa/SpaView.h"
#include "wardrobe/DressupView.h"
#include "wardrobe/MakeUpView.h"

namespace level_test {
namespace {

// Offers two ways to get a toolbar: on a plain scene or inside a level's activity. The tests pick
// panelButtons by index, 0 for the toggle, 1 home, 2 music, 3 effects and 4 share, so a new button
// order changes what they press.
class SettingPanelTest : public LevelTest {
  protected:
    // A plain scene holding a toolbar with both level items, neither parked nor hidden.
    SettingPanel* showBareToolbar() {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        SettingPanel* toolbar = SettingPanel::create();
        layer->addChild(toolbar, 10000);
        toolbar->setSettingPanel(true, true, 4);
        show(scene);
        return toolbar;
    }
    SettingPanel* showToolbarOf(int level) { return SettingPanel::of(showActivity(level)); }
};

TEST_F(SettingPanelTest, NextIsRefusedForThreeSecondsThenLeadsToTheNextLevel) {
    SettingPanel* toolbar = showToolbarOf(1);
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(toolbar->nextLevelItem, nullptr);
    // One second lies inside the three-second refusal, so this tap must change nothing. The later
    // one comes at 3.1 seconds in all and is the first that counts.
    step(1.0s);
    tapNode(toolbar->nextLevelItem);
    EXPECT_EQ(whichLevel, 1);
    EXPECT_FALSE(isSettingWork);
    EXPECT_TRUE(toolbar->panelMenu->isVisible());

    step(2.1s);
    // The callback is empty because only the timer's presence matters: its name lets the test ask
    // afterwards whether the accepted tap removed it.
    activity()->schedule([](engine::Seconds) {}, 0.5s, "probe");
    tapNode(toolbar->nextLevelItem);
    EXPECT_EQ(whichLevel, 2);
    EXPECT_TRUE(isSettingWork);
    EXPECT_FALSE(toolbar->panelMenu->isVisible());
    EXPECT_FALSE(activity()->isScheduled("probe")) << "the scene's timers go at once";
    EXPECT_TRUE(logs().contains("NEXT"));

    // The two steps close in on the delay: no fade at 1.2 seconds, a fade at 1.3. Until then
    // HairSalon stays on screen although whichLevel is already 2.
    step(1.2s);
    EXPECT_EQ(fade(), nullptr);
    EXPECT_NE(screen<HairSalon>(), nullptr);
    step(0.1s);
    EXPECT_EQ(fadeTarget(), "SpaView");
    EXPECT_FLOAT_EQ(fade()->duration().count(), 1.5f);
}

TEST_F(SettingPanelTest, ASecondNextIsIgnored) {
    SettingPanel* toolbar = showToolbarOf(2);
    step(3.1s);
    tapNode(toolbar->nextLevelItem);
    // The menu is locked by now; straight into the callback, as a tap that got through would.
    toolbar->ActionOnSettingPanel(toolbar->nextLevelItem);
    // Both ways in are tried, the callback and the menu. If either counted a second time,
    // whichLevel would pass 3.
    tapNode(toolbar->nextLevelItem);
    EXPECT_EQ(whichLevel, 3);

    step(1.3s);
    EXPECT_EQ(fadeTarget(), "MakeUpView");
    // 1.3 and 1.6 seconds together outlast the delay and the fade, 2.75 seconds in all, so
    // MakeUpView is now the screen itself and not just the fade's target.
    step(1.6s);
    EXPECT_NE(screen<MakeUpView>(), nullptr);
    EXPECT_EQ(whichLevel, 3);
}

// The flag previous chooses which item is tapped. expectedLevel is the level after clamping, so it
// can equal the starting level.
struct LevelItemCase {
    int level;
    bool previous;
    int expectedLevel;
    const char* expectedScreen;
};

// GoogleTest finds this overload through the argument's type and uses it in failure messages, so
// it has to stay in the same namespace as LevelItemCase.
void PrintTo(const LevelItemCase& item, std::ostream* out) {
    *out << (item.previous ? "previous from " : "next from ") << item.level;
}

class LevelItem : public SettingPanelTest, public ::testing::WithParamInterface<LevelItemCase> {};

TEST_P(LevelItem, MovesOneLevelWithinOneToFour) {
    SettingPanel* toolbar = showBareToolbar();
    // The bare scene belongs to no level, so the starting level is set by hand, before the tap
    // that counts from it.
    whichLevel = GetParam().level;
    step(3.1s);
    tapNode(GetParam().previous ? toolbar->previousLevelItem : toolbar->nextLevelItem);
    EXPECT_EQ(whichLevel, GetParam().expectedLevel);
    EXPECT_TRUE(logs().contains(GetParam().previous ? "PREVIOUS" : "NEXT"));
    step(1.3s);
    EXPECT_EQ(fadeTarget(), GetParam().expectedScreen);
}

// At either end the level stays but the tap still navigates: next from 4 fades to DressupView and
// previous from 1 to HairSalon. The other two cases make a real move onto the same ends, 3 to 4
// and 2 to 1.
INSTANTIATE_TEST_SUITE_P(Clamped, LevelItem,
                         ::testing::Values(LevelItemCase{4, false, 4, "DressupView"},
                                           LevelItemCase{1, true, 1, "HairSalon"},
                                           LevelItemCase{3, false, 4, "DressupView"},
                                           LevelItemCase{2, true, 1, "HairSalon"}),
                         [](const auto& info) {
                             // Gives names such as NextFrom4 and PreviousFrom1. They must be
                             // unique within the suite and free of spaces and punctuation, or
                             // GoogleTest rejects them.
                             return std::string(info.param.previous ? "PreviousFrom" : "NextFrom") +
                                    std::to_string(info.param.level);
                         });

TEST_F(SettingPanelTest, MusicButtonShowsAndSwitchesTheStoredChoice) {
    // Set before the toolbar is built, because its buttons show the stored choice from the start:
    // 0 gives the pictures ending in _2.
    music = 0;
    effects = 0;
    SettingPanel* toolbar = showToolbarOf(2);
    engine::MenuImageItem* musicButton = toolbar->panelButtons[2];
    EXPECT_EQ(musicButton->textureFile(), "Setting_3_2.png");
    EXPECT_EQ(toolbar->panelButtons[3]->textureFile(), "Setting_4_2.png");
    // Drops what showing the level played, so the calls checked below come from the button alone.
    audio().clear();

    toolbar->ActionOnSettingPanel(musicButton);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(musicButton->textureFile(), "Setting_3_1.png");
    bool fullVolume = false;
    // Each SetMusicVolume call overwrites the result, so the last one decides: full volume
    // followed by 0 would fail.
    for (const engine::AudioCall& call : audio().calls())
        if (call.kind == engine::AudioCall::Kind::SetMusicVolume) fullVolume = call.volume == 1.0f;
    EXPECT_TRUE(fullVolume);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
}

TEST_F(SettingPanelTest, ThePanelFoldsOutIntoARowAndBackIntoTheToggle) {
    SettingPanel* toolbar = showBareToolbar();
    engine::MenuImageItem* toggle = toolbar->panelButtons[0];
    // The toggle's place is the origin of the layout, and the later positions are worked out from
    // it. Folded, the next item sits 90 units to its right and the previous item 90 below.
    const engine::Point t = toggle->position();
    EXPECT_EQ(t, engine::Point(55, 964));
    EXPECT_EQ(toolbar->nextLevelItem->position(), engine::Point(145, 964));
    EXPECT_EQ(toolbar->previousLevelItem->position(), engine::Point(55, 874));
    step(3.1s);

    tapNode(toggle);
    EXPECT_EQ(toolbar->isPanelOpen, 1);
    EXPECT_FALSE(toolbar->panelMenu->isEnabled()) << "folding out locks the menu for 1 s";
    step(1.0s);
    EXPECT_TRUE(toolbar->panelMenu->isEnabled());
    step(1.0s);
    // The row runs in steps of 88: from the toggle at x 55 the buttons reach 143, 231, 319 and
    // 407, and the next item makes room by moving to 495, a fifth step.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(toolbar->panelButtons[i]->position(), engine::Point(t.x + 88.0f * float(i), t.y)) << i;
    EXPECT_EQ(toolbar->nextLevelItem->position(), engine::Point(t.x + 440, t.y));

    tapNode(toolbar->panelButtons[2]);
    EXPECT_EQ(music, 0);

    tapNode(toggle);
    EXPECT_EQ(toolbar->isPanelOpen, 0);
    step(1.1s);
    // All four buttons end on the toggle's own spot, so zero scale keeps them out of sight and
    // being disabled keeps them from taking taps meant for it.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(toolbar->panelButtons[i]->position(), t) << i;
        EXPECT_EQ(toolbar->panelButtons[i]->scaleX(), 0.0f) << i;
        EXPECT_FALSE(toolbar->panelButtons[i]->isEnabled()) << i;
    }
    EXPECT_EQ(toolbar->nextLevelItem->position(), engine::Point(145, 964));
}

TEST_F(SettingPanelTest, TheNextItemPulsesBetweenNineTenthsAndOneEverySecond) {
    SettingPanel* toolbar = showToolbarOf(3);
    engine::MenuImageItem* next = toolbar->nextLevelItem;
    toolbar->nextbtnzoominzoomout();
    float lowest = 1, highest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        stepFrames(1);
        lowest = std::min(lowest, next->scaleX());
        highest = std::max(highest, next->scaleX());
        // The frame is stepped before it is checked, so index 29 is read after 30 frames, half of
        // a 60-frame pulse. Running 120 frames covers two pulses and shows that it repeats.
        if (frame == 29 || frame == 89) {
            EXPECT_NEAR(next->scaleX(), 0.9f, 0.002f) << frame;
        }
        if (frame == 59 || frame == 119) {
            EXPECT_NEAR(next->scaleX(), 1.0f, 0.002f) << frame;
        }
    }
    EXPECT_NEAR(lowest, 0.9f, 0.002f);
    EXPECT_NEAR(highest, 1.0f, 0.002f);
}

TEST_F(SettingPanelTest, HomeStopsTheSceneAtOnceAndFadesToTheLevelScreenAfterOneAndAQuarterSeconds) {
    SettingPanel* toolbar = showToolbarOf(2);
    step(3.1s);
    activity()->schedule([](engine::Seconds) {}, 0.5s, "probe");
    audio().clear();
    engine::MenuImageItem* home = toolbar->panelButtons[1];

    toolbar->ActionOnSettingPanel(home);
    EXPECT_TRUE(logs().contains("TAG NO : 1001"));
    EXPECT_TRUE(isSettingWork);
    EXPECT_FALSE(activity()->isScheduled("probe")) << "the scene's timers go at once";
    EXPECT_FALSE(toolbar->panelMenu->isEnabled());
    ASSERT_FALSE(audio().calls().empty());
    // The order matters: stopping the effects after the click had started would cut the click off
    // as well.
    EXPECT_EQ(audio().calls().front().kind, engine::AudioCall::Kind::StopAllEffects);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Other button.mp3"});

    step(0.25s);
    EXPECT_FLOAT_EQ(home->scaleX(), 1.05f) << "the tap bounce ends a little larger";
    // With the 0.25 above this makes 1.2 seconds, just short of the delay, and the 0.1 that
    // follows passes it.
    step(0.95s);
    EXPECT_EQ(fade(), nullptr);
    step(0.1s);
    EXPECT_EQ(fadeTarget(), "LevelScreen");
    EXPECT_FLOAT_EQ(fade()->duration().count(), 1.5f);
}

TEST_F(SettingPanelTest, EffectsClickOnlyWhenSwitchedOn) {
    SettingPanel* toolbar = showToolbarOf(1);
    engine::MenuImageItem* effectsButton = toolbar->panelButtons[3];
    // (effects before the tap, picture after, volume after, click played)
    struct Case {
        int before;
        const char* picture;
        float volume;
        bool clicked;
    };
    // The cases share one toolbar and depend on their order: effects must be 1 at the start, the
    // first tap leaves it at 0, and the second case begins there.
    for (Case c : {Case{1, "Setting_4_2.png", 0.0f, false}, Case{0, "Setting_4_1.png", 1.0f, true}}) {
        audio().clear();
        toolbar->ActionOnSettingPanel(effectsButton);
        EXPECT_EQ(effects, 1 - c.before);
        EXPECT_EQ(effectsButton->textureFile(), c.picture);
        // -1 is no real volume, so a tap that sets none fails even the case that expects 0.
        float volume = -1;
        for (const engine::AudioCall& call : audio().calls())
            if (call.kind == engine::AudioCall::Kind::SetEffectsVolume) volume = call.volume;
        EXPECT_EQ(volume, c.volume);
        EXPECT_EQ(effectsPlayed().size(), c.clicked ? 1u : 0u) << "switched from " << c.before;
    }
}

// --- The share picture -------------------------------------------------------------------

// One colour of `image` at `point` (origin bottom-left, as the scene draws).
engine::Rgba colourAt(const engine::Image& image, engine::Point point) {
    // Image rows count from the top: in a picture 1288 high, y 0 reads row 1287 and y 1287 reads
    // row 0. Nothing is clamped, so the point must lie inside the image.
    return image.pixel(int(point.x), image.height() - 1 - int(point.y));
}
bool sameColour(engine::Rgba a, engine::Rgba b) {
    // The limit is inclusive and applies to each channel, alpha too: 100 and 108 match, 100 and
    // 109 do not.
    auto near = [](int x, int y) { return std::abs(x - y) <= 8; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}
// The colour of `node`'s own picture 25 units left of its middle (inside its round button,
// clear of the symbol), and that point in the space of the toolbar's parent, which the share
// draws unsqueezed at the picture's origin.
struct Probe {
    engine::Rgba colour;
    engine::Point inParent;
};
Probe probe(const engine::Node* node, const engine::Node* parent) {
    std::optional<engine::Image> picture =
        engine::Image::loadPng(engine::Files::fullPathFor(node->textureFile()));
    // ASSERT needs a function returning void, so a picture that fails to load is recorded here and
    // the probe carries on with a default colour.
    EXPECT_TRUE(picture) << node->textureFile();
    engine::Size size = node->contentSize();
    // The same point is used as a pixel of the picture and as a place in the node, which holds
    // while the content size equals the picture's size in pixels.
    engine::Point local(size.width / 2 - 25, size.height / 2);
    engine::Rgba colour = picture ? colourAt(*picture, local) : engine::Rgba{};
    // Going through world space and back takes the scene's squeeze out again, which leaves the
    // point in the parent's own units.
    return {colour, parent->convertToNodeSpace(node->convertToWorldSpace(local))};
}

struct ShareCase {
    int level;
    int height;
};

void PrintTo(const ShareCase& share, std::ostream* out) {
    *out << "level " << share.level;
}

class Share : public SettingPanelTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(Share, PicturesTheUnsqueezedSceneWithoutTheToolbar) {
    SettingPanel* toolbar = showToolbarOf(GetParam().level);
    engine::Layer* scene = activity();
    engine::Node* levelButton = levelButtonOf(scene);
    ASSERT_NE(levelButton, nullptr);
    // Both probes are taken before the share. The second uses the next item's own picture, so
    // finding its colour at that point would mean the toolbar had been drawn.
    Probe seen = probe(levelButton, scene);
    Probe absent = probe(toolbar->nextLevelItem, scene);
    float scaleY = scene->scaleY();
    // Reading the host calls also empties the list, so this discards what showing the level
    // caused.
    hostCalls();

    toolbar->ActionOnSettingPanel(toolbar->panelButtons[4]);

    std::optional<engine::Image> picture =
        engine::Image::loadPng(writableFolder() + demoClass::kSavedPicture);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 768);
    EXPECT_EQ(picture->height(), GetParam().height);
    EXPECT_TRUE(sameColour(colourAt(*picture, seen.inParent), seen.colour))
        << "the level button is in the picture";
    EXPECT_FALSE(sameColour(colourAt(*picture, absent.inParent), absent.colour)) << "the toolbar is not";
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"SaveImageAndroidJNI(Image_Save.png)"});

    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_FLOAT_EQ(scene->scaleY(), scaleY);
    // The view is restored by the time the callback returns, but both locks outlast it and are
    // gone only after the wait below.
    EXPECT_TRUE(isSettingWork);
    EXPECT_TRUE(toolbar->shareBusy);
    step(2.6s);
    EXPECT_FALSE(isSettingWork);
    EXPECT_FALSE(toolbar->shareBusy);
}

// The expected heights are 1288 for level 2 and 1112 for level 3; the width is 768 for both.
INSTANTIATE_TEST_SUITE_P(Levels, Share, ::testing::Values(ShareCase{2, 1024 + 264}, ShareCase{3, 1024 + 88}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(SettingPanelTest, AShareWhosePictureCannotBeSavedAsksTheHostForNothing) {
    SettingPanel* toolbar = showToolbarOf(2);
    // A plain file where the folder should be: nothing can be written below it.
    std::string blocked = writableFolder() + "blocked";
    // The temporary stream closes at the end of the statement, so the file exists before the
    // writable path is pointed below it.
    std::ofstream(blocked) << "not a folder";
    engine::Files::setWritablePath(blocked + "/");
    hostCalls();

    toolbar->ActionOnSettingPanel(toolbar->panelButtons[4]);

    EXPECT_EQ(hostCalls(), std::vector<std::string>{});
    EXPECT_TRUE(logs().contains("The scene could not be captured; nothing is shared"));
    EXPECT_TRUE(toolbar->isVisible());
    step(2.6s);
    EXPECT_FALSE(toolbar->shareBusy) << "the share lock still ends";
}

TEST_F(SettingPanelTest, ShareHidesTheSpaToolPageArrows) {
    SettingPanel* toolbar = showToolbarOf(2);
    auto* spa = screen<SpaView>();
    Probe arrow = probe(spa->nextButton, spa);

    toolbar->ActionOnSettingPanel(toolbar->panelButtons[4]);

    std::optional<engine::Image> picture =
        engine::Image::loadPng(writableFolder() + demoClass::kSavedPicture);
    ASSERT_TRUE(picture);
    EXPECT_FALSE(sameColour(colourAt(*picture, arrow.inParent), arrow.colour));
    // Full opacity afterwards shows that the arrow was hidden for the picture only.
    EXPECT_EQ(spa->nextButton->opacity(), 255);
}

TEST_F(SettingPanelTest, ShareDrawsTheMakeupCharacterUnsqueezedAndSqueezesItAgain) {
    SettingPanel* toolbar = showToolbarOf(3);
    auto* makeup = screen<MakeUpView>();
    ASSERT_NE(makeup->characterLayer, nullptr);
    float seenScaleY = 0;
    // A probe in the character layer that notes the layer's scale while it is drawn.
    struct Recorder : engine::Node {
        // draw writes through this pointer without a check, so it must be set before the node can
        // be drawn.
        float* seen = nullptr;
        void draw(engine::Renderer&, const engine::Affine&, std::uint8_t) override {
            *seen = parent()->scaleY();
        }
    };
    auto* recorder = new Recorder();
    // Nothing here deletes the node: autorelease leaves its release to the engine.
    recorder->autorelease();
    recorder->seen = &seenScaleY;
    makeup->characterLayer->addChild(recorder);

    toolbar->ActionOnSettingPanel(toolbar->panelButtons[4]);

    // The value starts at 0, so this also fails if the recorder was not drawn at all. The layer is
    // at full height during the drawing and back at 0.88 once the callback returns.
    EXPECT_FLOAT_EQ(seenScaleY, 1.0f);
    EXPECT_FLOAT_EQ(makeup->characterLayer->scaleX(), 1.14f);
    EXPECT_FLOAT_EQ(makeup->characterLayer->scaleY(), 0.88f);
}

} // namespace
} // namespace level_test
