/*
 * Runs the toolbar of an activity scene: a row of buttons that folds out from a toggle, plus the
 * previous and next level items, all reporting to ActionOnSettingPanel, which picks a handler by
 * tag. After create, setSettingPanel must build the items before the panel can be used, and it
 * locks them for 3 s. isSettingWork holds off the scene's key handling, shareBusy blocks sharing
 * and level changes, and beginLeaving grants the exit once. Home and level taps stop the parent
 * scene at once but replace it 1.25 s later.
 */
#include "activity/SettingPanel.h"

#include <algorithm>
#include <cstdio>

#include "activity/ActivityScene.h"
#include "bridge/demoClass.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuImageItem.h"
#include "engine/RenderTexture.h"
#include "engine/TextureCache.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenFactory.h"
#include "shell/ScreenWays.h"

using namespace std::chrono_literals;

namespace {
constexpr const char* kClick = "Other button.mp3";
constexpr const char* kMusicOn = "Setting_3_1.png";
constexpr const char* kMusicOff = "Setting_3_2.png";
constexpr const char* kEffectsOn = "Setting_4_1.png";
constexpr const char* kEffectsOff = "Setting_4_2.png";
constexpr const char* kEnableKey = "EnabledPanel";

constexpr engine::Seconds kSetupLock = 3.0s;
constexpr engine::Seconds kFoldOutLock = 1.0s;
constexpr engine::Seconds kLeaveDelay = 1.25s;
constexpr engine::Seconds kShareLock = 2.5s;
constexpr engine::Seconds kFoldInTime = 1.0s;
constexpr engine::Seconds kRowLevelItemTime = 1.8s;
constexpr engine::Seconds kLevelScreenFade = 1.5s;

// The tall layout's sideways shift of the whole toolbar in a landscape window.
constexpr float kLandscapeShift = 44.0f;
// Where Hide_buttons parks the panel buttons.
constexpr float kParked = 100000000.0f;
// The share picture's extra height (levels 1 and 2, and 3 and 4) beyond the window: what
// the tall-phone squeeze pushes above the design area.
constexpr int kTallExtraHairSpa = 264;
constexpr int kTallExtra = 88;

// The callback keeps a bare panel pointer, so an item must not outlive its panel; the items go
// into the panel's own menu.
engine::MenuImageItem* makeItem(const std::string& file, SettingPanel* panel) {
    return engine::MenuImageItem::create(
        file, file, [panel](engine::MenuImageItem* item) { panel->ActionOnSettingPanel(item); });
}

// Both states get the same picture, or a pressed item would show the old one.
void setItemImage(engine::MenuImageItem* item, const char* file) {
    item->setNormalImage(file);
    item->setSelectedImage(file);
}

// Shrinks and swells the tapped item once; it ends slightly larger than it started.
void tapBounce(engine::MenuImageItem* item, float posx) {
    // The targets are absolute scales, so repeated taps end at 1.05 * posx each time and do not
    // add up.
    item->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.1s, 0.9f * posx),
        engine::ScaleTo::create(0.1s, 1.05f * posx),
    }));
}

void click() {
    engine::AudioEngine::playEffect(kClick);
}

// Extends the window size for the share picture. A 640 x 1136 window gives 640 x 1400 on levels 1
// and 2 and 640 x 1224 on the others. In landscape, 1136 x 640 stays as it is for levels 1 and 2
// and becomes 1224 x 640 for the others. A square window counts as portrait.
engine::Size sharePictureSize(engine::Size window, int level) {
    int width = int(window.width);
    int height = int(window.height);
    bool hairOrSpa = level == 1 || level == 2;
    if (window.width > window.height) {
        if (!hairOrSpa) width += kTallExtra;
    } else {
        height += hairOrSpa ? kTallExtraHairSpa : kTallExtra;
    }
    return engine::Size(float(width), float(height));
}
} // namespace

SettingPanel* SettingPanel::create() {
    return createScreen<SettingPanel>();
}

bool SettingPanel::init() {
    if (!Layer::init()) return false;
    if (isIphone5) {
        engine::Size window = engine::Director::instance().windowSize();
        if (window.width <= window.height) {
            setPositionY(float(I5_Height));
            sideOffset = 0;
        } else {
            setPositionX(-kLandscapeShift);
            // Twice the shift, 88: an item placed with this offset makes up for the panel's move
            // of 44 to the left and ends 44 further right.
            sideOffset = int(2 * kLandscapeShift);
        }
    }
    setTouchEnabled(true);
    return true;
}

// Must run before the toolbar is used: it makes the five buttons, the wanted level items and the
// menu that holds them. Modes 4 and 5 place the level items; another mode leaves them where they
// were created.
void SettingPanel::setSettingPanel(bool withPrevious, bool withNext, int mode) {
    engine::Size window = engine::Director::instance().windowSize();
    DesignScale scale = getDesignScale();
    layoutMode = mode;

    engine::Point togglePoint(55 * scale.POSX, window.height - 60 * scale.POSY);
    for (int i = 1; i <= 5; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "Setting_%d_1.png", i);
        engine::MenuImageItem* button = makeItem(file, this);
        // All five start invisible at the toggle's point; only the toggle gets its scale back
        // below, and the rest grow when the row folds out.
        button->setScale(0);
        // Tags run from 1000 to 1004 for i from 1 to 5, and ActionOnSettingPanel tells the buttons
        // apart by them.
        button->setTag(999 + i);
        button->setPosition(togglePoint);
        panelButtons[i - 1] = button;
    }
    engine::MenuImageItem* toggle = panelButtons[0];
    toggle->setScale(scale.POSX);

    if (withPrevious) {
        previousLevelItem = makeItem("Setting_previous.png", this);
        previousLevelItem->setScale(scale.POSX);
        previousLevelItem->setTag(SettingPreviousTag);
    }
    if (withNext) {
        nextLevelItem = makeItem("Setting_next.png", this);
        nextLevelItem->setScale(scale.POSX);
        nextLevelItem->setTag(SettingNextTag);
    }

    std::vector<engine::MenuImageItem*> items{panelButtons[1], panelButtons[2], panelButtons[3],
                                              panelButtons[4], toggle};
    if (previousLevelItem) items.push_back(previousLevelItem);
    if (nextLevelItem) items.push_back(nextLevelItem);
    panelMenu = engine::Menu::createWithItems(items);

    engine::Point t = toggle->position();
    // Read after the toggle has been scaled, so the gaps follow its size on screen. With POSX 1,
    // the toggle at x 55 and a box 80 wide, mode 4 puts next at 55 + 80 + 10 = 145.
    engine::Rect box = toggle->boundingBox();
    if (mode == 4) {
        if (nextLevelItem) nextLevelItem->setPosition(t.x + box.size.width + 10 * scale.POSX, t.y);
        if (previousLevelItem) previousLevelItem->setPosition(t.x, t.y - box.size.height - 10 * scale.POSX);
    } else if (mode == 5) {
        if (nextLevelItem)
            nextLevelItem->setPosition(window.width - 50 * scale.POSX + float(sideOffset), t.y);
        if (previousLevelItem) previousLevelItem->setPosition(t.x + box.size.width + 10 * scale.POSY, t.y);
    }
    panelMenu->setPosition(0, 0);
    addChild(panelMenu);

    // The loop gave each button its first image, so a setting that is already off needs its button
    // redrawn.
    if (music == 0) setItemImage(panelButtons[2], kMusicOff);
    if (effects == 0) setItemImage(panelButtons[3], kEffectsOff);

    hasNext = withNext;
    hasPrevious = withPrevious;
    isPanelOpen = 0;
    // The menu ignores taps until EnabledPanel runs after 3 s; at the same moment
    // setSettingWorking lets key releases through again.
    DisabledPanel();

    scheduleOnce([this](engine::Seconds) { EnabledPanel(); }, kSetupLock, kEnableKey);
    scheduleOnce([this](engine::Seconds) { setSettingWorking(); }, kSetupLock, "setSettingWorking");
}

// Moves all five buttons far outside the window, the toggle included, while the level items keep
// their places. Since the row folds out from the toggle's position, this belongs after the level
// items have been laid out.
void SettingPanel::Hide_buttons() {
    for (engine::MenuImageItem* button : panelButtons)
        if (button) button->setPosition(kParked, kParked);
}

void SettingPanel::HideSettingPanel() {
    if (panelMenu) panelMenu->setVisible(false);
}

void SettingPanel::DisabledPanel() {
    setPanelEnabled(false);
}

void SettingPanel::EnabledPanel() {
    setPanelEnabled(true);
}

// The loop leaves out the toggle and the level items, which depend on the menu alone. That lets a
// fold-in disable the four row buttons while the toggle stays tappable. Before setSettingPanel
// there is no menu and nothing happens.
void SettingPanel::setPanelEnabled(bool enabled) {
    if (!panelMenu) return;
    panelMenu->setTouchEnabled(enabled);
    panelMenu->setEnabled(enabled);
    for (int i = 1; i <= 4; ++i)
        panelButtons[i]->setEnabled(enabled);
}

void SettingPanel::setSettingWorking() {
    isSettingWork = false;
}

// Ends the lock taken by shareTapped, 2.5 s after the tap.
void SettingPanel::setIsShare() {
    isSettingWork = false;
    shareBusy = false;
}

void SettingPanel::nextbtnzoominzoomout() {
    // Without a next item, as in the last level, there is nothing to pulse.
    if (!nextLevelItem) return;
    float posavg = getDesignScale().POSAVG;
    nextLevelItem->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::ScaleTo::create(0.5s, 0.9f * posavg),
        engine::ScaleTo::create(0.5s, posavg),
    })));
}

void SettingPanel::gotoLevelScreen() {
    fadeToLevelSelect(kLevelScreenFade);
}

void SettingPanel::replaceScreen() {
    openLevelScene();
}

// The first caller gets true and each later one false. The toolbar's home and level taps and the
// scene's own exits all ask here, so two scene changes cannot compete; whoever gets true has to
// carry the change through.
bool SettingPanel::beginLeaving() {
    if (m_leaving) return false;
    m_leaving = true;
    return true;
}

// Looks at direct children only and returns the first panel found, or null for a null scene or one
// without a panel.
SettingPanel* SettingPanel::of(const engine::Node* scene) {
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
        if (auto* panel = dynamic_cast<SettingPanel*>(child.get())) return panel;
    return nullptr;
}

void SettingPanel::onExit() {
    // After a level tap the flag stays set for the next scene, whose own toolbar clears it 3 s
    // after its setup. On other exits it is cleared here, so that key releases are not ignored
    // afterwards.
    if (!m_handsOnBusyFlag) isSettingWork = false;
    Layer::onExit();
}

void SettingPanel::ActionOnSettingPanel(engine::MenuImageItem* item) {
    engine::log("TAG NO : %d", item->tag());
    switch (item->tag()) {
    case SettingToggleTag:
        toggleTapped(item);
        break;
    case SettingHomeTag:
        homeTapped(item);
        break;
    case SettingMusicTag:
        musicTapped(item);
        break;
    case SettingEffectsTag:
        effectsTapped(item);
        break;
    case SettingShareTag:
        shareTapped(item);
        break;
    case SettingPreviousTag:
        levelTapped(item, -1);
        break;
    case SettingNextTag:
        levelTapped(item, +1);
        break;
    default:
        break;
    }
}

// The level item that stands beside the toggle and must slide aside when the row unfolds: next in
// mode 4, previous in mode 5. It can be null when the level has no such item.
engine::MenuImageItem* SettingPanel::rowLevelItem() const {
    if (layoutMode == 4) return nextLevelItem;
    if (layoutMode == 5) return previousLevelItem;
    return nullptr;
}

void SettingPanel::toggleTapped(engine::MenuImageItem* item) {
    DesignScale scale = getDesignScale();
    tapBounce(item, scale.POSX);
    engine::Point t = panelButtons[0]->position();
    engine::MenuImageItem* levelItem = rowLevelItem();
    if (isPanelOpen == 0) {
        click();
        isPanelOpen = 1;
        // The whole menu is locked for 1 s, toggle included, so the row cannot be folded back at
        // once.
        DisabledPanel();
        // Drops an earlier enable timer, which could otherwise end the new lock too soon.
        unschedule(kEnableKey);
        scheduleOnce([this](engine::Seconds) { EnabledPanel(); }, kFoldOutLock, kEnableKey);
        for (int i = 1; i <= 4; ++i) {
            engine::MenuImageItem* button = panelButtons[i];
            // The scale has to be set before the width is read below: at scale 0 the bounding box
            // is empty and all targets would fall on the toggle.
            button->setScale(scale.POSX);
            // Stops a fold-in still under way, whose last step would set the scale back to 0.
            button->stopAllActions();
            // With the toggle at x 55 and buttons 80 wide, the four targets are 143, 231, 319 and
            // 407, reached after 1.2, 1.4, 1.6 and 1.8 s.
            engine::Point target(t.x + 1.1f * float(i) * button->boundingBox().size.width, t.y);
            button->runAction(engine::EaseBackOut::create(
                engine::MoveTo::create(engine::Seconds(1.0f + 0.2f * float(i)), target)));
        }
        if (levelItem) {
            // 5.5 widths is the fifth step of 1.1, just past the fourth button, and the item
            // arrives together with that button at 1.8 s.
            engine::Point target(t.x + 5.5f * levelItem->boundingBox().size.width, t.y);
            levelItem->runAction(
                engine::EaseBackOut::create(engine::MoveTo::create(kRowLevelItemTime, target)));
        }
    } else {
        // An enable still waiting would switch the row buttons back on while they fold away.
        unschedule(kEnableKey);
        click();
        isPanelOpen = 0;
        for (int i = 1; i <= 4; ++i) {
            engine::MenuImageItem* button = panelButtons[i];
            button->stopAllActions();
            button->setEnabled(false);
            // The button shrinks to 0 only after it has reached the toggle, so the slide stays
            // visible.
            button->runAction(engine::Sequence::create({
                engine::MoveTo::create(kFoldInTime, t),
                engine::CallFuncN::create([](engine::Node* node) { node->setScale(0); }),
            }));
        }
        if (levelItem) {
            // Returns the item to a place beside the toggle with the same 10 * POSX gap as the
            // mode 4 layout, here measured by the unscaled content width.
            engine::Point target(t.x + levelItem->contentSize().width + 10 * scale.POSX, t.y);
            levelItem->runAction(engine::MoveTo::create(kFoldInTime, target));
        }
    }
}

// Stops the timers of the parent only; the panel's own timers, including the one that will change
// the scene, keep running.
void SettingPanel::stopParentScene() {
    if (engine::Node* scene = parent()) scene->unscheduleAllCallbacks();
}

void SettingPanel::homeTapped(engine::MenuImageItem* item) {
    // Claimed first, so a tap that loses to another exit changes nothing.
    if (!beginLeaving()) return;
    isSettingWork = true;
    tapBounce(item, getDesignScale().POSX);
    stopParentScene();
    DisabledPanel();
    engine::AudioEngine::stopAllEffects();
    // Played after stopAllEffects, which would cut the click off.
    click();
    scheduleOnce([this](engine::Seconds) { gotoLevelScreen(); }, kLeaveDelay, "gotoLevelScreen");
}

void SettingPanel::musicTapped(engine::MenuImageItem* item) {
    tapBounce(item, getDesignScale().POSX);
    // Any value other than 1 counts as off and is switched to 1.
    if (music == 1) {
        music = 0;
        engine::AudioEngine::setBackgroundMusicVolume(0.0f);
        click();
        setItemImage(item, kMusicOff);
    } else {
        music = 1;
        click();
        engine::AudioEngine::setBackgroundMusicVolume(1.0f);
        setItemImage(item, kMusicOn);
    }
}

void SettingPanel::effectsTapped(engine::MenuImageItem* item) {
    tapBounce(item, getDesignScale().POSX);
    if (effects == 1) {
        effects = 0;
        setItemImage(item, kEffectsOff);
        engine::AudioEngine::setEffectsVolume(0.0f);
    } else {
        effects = 1;
        setItemImage(item, kEffectsOn);
        engine::AudioEngine::setEffectsVolume(1.0f);
        // The click follows the volume change, since it would be silent before it; switching off
        // plays none.
        click();
    }
}

void SettingPanel::shareTapped(engine::MenuImageItem* item) {
    // Ignores further taps until setIsShare runs; a level tap sets the flag too, so no share
    // starts once the scene is leaving that way.
    if (shareBusy) return;
    isSettingWork = true;
    shareBusy = true;
    scheduleOnce([this](engine::Seconds) { setIsShare(); }, kShareLock, "setIsShare");
    tapBounce(item, getDesignScale().POSX);
    click();

    engine::Director& director = engine::Director::instance();
    director.textureCache().removeAllTextures();
    engine::Size size = sharePictureSize(director.windowSize(), whichLevel);
    engine::RefPtr<engine::RenderTexture> picture(
        engine::RenderTexture::create(int(size.width), int(size.height)));

    // The scene's own controls stay out of the picture; a parent that is no activity scene
    // is drawn as it is.
    engine::Node* scene = parent();
    // A null parent gives null here as well, so the hooks below are skipped.
    auto* activity = dynamic_cast<ActivityScene*>(scene);
    if (activity) {
        activity->hideOnShare();
        activity->layoutForSharePicture(true);
    }
    if (scene && picture) {
        // Scale and position are saved after layoutForSharePicture(true) and put back before
        // layoutForSharePicture(false), so each layout step is undone in reverse order. Drawing at
        // scale 1 from the origin keeps a squeezed scene's 0.8 height out of the picture.
        float scaleX = scene->scaleX();
        float scaleY = scene->scaleY();
        engine::Point position = scene->position();
        scene->setScale(1.0f, 1.0f);
        scene->setPosition(0, 0);
        // The panel is a child of the scene being drawn, so it must be hidden to stay out of the
        // picture.
        setVisible(false);
        picture->begin();
        scene->visit();
        picture->end();
        scene->setPosition(position);
        scene->setScale(scaleX, scaleY);
    }
    if (activity) {
        activity->layoutForSharePicture(false);
        activity->showOnShare();
    }
    // The null test comes first, so a picture that could not be created counts as not saved.
    bool saved = picture && picture->saveToFile(demoClass::kSavedPicture, true);
    setVisible(true);
    // Without a fresh picture the host would share an older one under the same name, or a
    // missing file: better to share nothing.
    if (saved)
        demoClass::Open_Share_Sheet();
    else
        engine::log("The scene could not be captured; nothing is shared");
}

void SettingPanel::levelTapped(engine::MenuImageItem* item, int step) {
    // Tested before beginLeaving: a tap refused during a share must not use up the claim, or no
    // later exit would be granted.
    if (shareBusy) return;
    if (!beginLeaving()) return;
    isSettingWork = true;
    shareBusy = true;
    // Tells onExit to leave isSettingWork set for the next scene.
    m_handsOnBusyFlag = true;
    stopParentScene();
    engine::AudioEngine::stopAllEffects();
    click();
    engine::log(step < 0 ? "PREVIOUS" : "NEXT");
    HideSettingPanel();
    DisabledPanel();
    // Must be updated before replaceScreen runs, because openLevelScene reads it then. The clamp
    // keeps it in range: from level 4, next gives 5 and is held at 4.
    whichLevel = std::clamp(whichLevel + step, 1, 4);
    scheduleOnce([this](engine::Seconds) { replaceScreen(); }, kLeaveDelay, "replaceScreen");
}
