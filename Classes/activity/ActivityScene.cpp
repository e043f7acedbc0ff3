/*
 * Supplies the frame shared by the activity scenes, driven by one row of figures per level.
 * addToolbar switches the layer's input off and a timer calls setTouch to bring it back; the level
 * button and a key release are the scene's own ways out. Both ask claimLeave first, then silence
 * the effects, stop the timers and fade to level select. The share hooks work on a list of
 * controls filled beforehand by leaveOutOfSharePicture.
 */
#include "activity/ActivityScene.h"

#include <cassert>

#include "activity/SettingPanel.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "engine/Menu.h"
#include "engine/MenuImageItem.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenInput.h"
#include "shell/ScreenWays.h"

using namespace std::chrono_literals;

namespace {
constexpr const char* kLevelButtonFile = "Setting_2_1.png";
constexpr int kLevelButtonTag = 1001;
constexpr int kLevelMenuZ = 1000;

using engine::Seconds;
// clang-format off
constexpr ActivitySceneFigures kFigures[] = {
    // type name      toolbar z  previous next   layout input delay    input timer   level button  its scale y
    {"HairSalon",     1000000,   false,   true,  4,     Seconds(3.0f), "setTouch",   {60, 1215},   1.0f},
    {"SpaView",       10000,     true,    true,  4,     Seconds(3.0f), "setTouch",   {60, 1215},   1.0f},
    {"MakeUpView",    1000,      true,    true,  4,     Seconds(3.0f), "touch_On",   {60, 970},    0.8f},
    {"DressupView",   10000,     true,    false, 5,     Seconds(2.0f), "setTouch",   {60, 1085},   1.0f},
};
// clang-format on
} // namespace

// Rows stand in level order: level 3 reads kFigures[2], the MakeUpView row. The assert is gone in
// NDEBUG builds, so callers must keep to 1 to 4.
const ActivitySceneFigures& activitySceneFigures(int level) {
    assert(level >= 1 && level <= 4 && "activity levels are 1 to 4");
    return kFigures[level - 1];
}

engine::Sprite* addScaledSprite(engine::Node* parent, const char* file, engine::Point at, int z) {
    DesignScale s = getDesignScale();
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(at);
    sprite->setScale(s.POSX, s.POSY);
    parent->addChild(sprite, z);
    return sprite;
}

SettingPanel* ActivityScene::addToolbar() {
    m_toolbar = SettingPanel::create();
    if (m_toolbar) {
        addChild(m_toolbar, m_figures.toolbarZ);
        // This has to come before Hide_buttons, because it creates the buttons and places the
        // level items by measuring from the toggle, which is then parked.
        m_toolbar->setSettingPanel(m_figures.hasPrevious, m_figures.hasNext, m_figures.layoutMode);
        m_toolbar->Hide_buttons();
        if (engine::MenuImageItem* previous = m_toolbar->previousLevelItem) {
            previous->setVisible(false);
            previous->setEnabled(false);
        }
    }
    setLayerInput(false);
    // The timer is set even without a toolbar, since the layer's input was switched off either
    // way.
    scheduleOnce([this](engine::Seconds) { setTouch(); }, m_figures.inputDelay, m_figures.inputTimerKey);
    return m_toolbar;
}

void ActivityScene::addLevelButton() {
    DesignScale s = getDesignScale();
    // The call goes through the virtual method_level, so a scene's override runs on the tap.
    levelButton = engine::MenuImageItem::create(kLevelButtonFile, kLevelButtonFile,
                                                [this](engine::MenuImageItem*) { method_level(); });
    // Only the height takes the extra factor: with POSY at 1.5, the MakeUpView button is scaled
    // 0.8 * 1.5 = 1.2 vertically.
    levelButton->setScale(s.POSX, m_figures.levelButtonScaleY * s.POSY);
    levelButton->setTag(kLevelButtonTag);
    levelMenu = engine::Menu::create({levelButton});
    levelMenu->setPosition(designPoint(m_figures.levelButtonAt.x, m_figures.levelButtonAt.y));
    addChild(levelMenu, kLevelMenuZ);
}

void ActivityScene::listenForInput(bool touches) {
    keyboardListener = listenForKeyRelease(this, [this] { onKeyReleased(); });
    if (touches) touchListener = listenForTouches(this);
}

engine::Sprite* ActivityScene::addBackground(const char* file, float stretchY) {
    engine::Size window = engine::Director::instance().windowSize();
    DesignScale s = getDesignScale();
    engine::Sprite* background = engine::Sprite::create(file);
    background->setPosition(window.width / 2, window.height / 2);
    background->setScale(s.POSX, stretchY * s.POSY);
    addChild(background, 0);
    return background;
}

// Call it once, after the toolbar and background exist: both positions shift from their current
// values, so a second call would shift them again. The background's 1.3 replaces its earlier
// vertical scale, and inside the squeezed scene it comes to 0.8 * 1.3 = 1.04.
void ActivityScene::squeezeForTallPhone(engine::Node* background) {
    DesignScale s = getDesignScale();
    setScaleY(0.8f);
    setPositionY(position().y - 110 * s.POSY);
    if (m_toolbar) m_toolbar->setPositionY(250);
    if (background) {
        background->setScaleY(1.3f);
        background->setPositionY(background->position().y + 110);
    }
}

bool ActivityScene::claimLeave() {
    return !m_toolbar || m_toolbar->beginLeaving();
}

void ActivityScene::method_level() {
    // NOTE: the toolbar's next may already be taking the scene away (its change follows
    // 1.25 s after the tap); a second, competing change is refused here.
    if (!claimLeave()) return;
    if (levelButton) levelButton->setEnabled(false);
    engine::AudioEngine::stopAllEffects();
    engine::AudioEngine::playEffect("Other button.mp3");
    // A setTouch still waiting would otherwise switch the input back on during the fade.
    unscheduleAllCallbacks();
    setLayerInput(false);
    fadeToLevelSelect(1.0s);
}

void ActivityScene::setTouch() {
    setLayerInput(true);
}

void ActivityScene::onKeyReleased() {
    // Tested before claimLeave, because a claim is granted once: an ignored key must not use it
    // up.
    if (isSettingWork) return;
    if (!claimLeave()) return;
    setLayerInput(false);
    engine::AudioEngine::stopAllEffects();
    unscheduleAllCallbacks();
    pause();
    fadeToLevelSelect(1.5s);
}

// With false the listener drops this touch, so its move, end and cancel do not arrive.
bool ActivityScene::onTouchBegan(engine::Touch*, engine::Event*) {
    return false;
}

void ActivityScene::onTouchMoved(engine::Touch*, engine::Event*) {}

void ActivityScene::onTouchEnded(engine::Touch*, engine::Event*) {}

void ActivityScene::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
}

engine::Point ActivityScene::touchPointOf(const engine::Touch* touch) const {
    return convertToNodeSpace(touch->location());
}

void ActivityScene::leaveOutOfSharePicture(std::initializer_list<engine::Node*> controls) {
    // The list holds a reference to each control, so the share hooks can still reach one that has
    // been removed from the scene.
    for (engine::Node* control : controls)
        if (control) m_leftOutOfSharePicture.emplace_back(control);
}

void ActivityScene::hideOnShare() {
    for (const auto& control : m_leftOutOfSharePicture)
        control->setOpacity(0);
}

// Opacity returns to 255 whatever it was before, so the list suits controls that normally show
// fully opaque.
void ActivityScene::showOnShare() {
    for (const auto& control : m_leftOutOfSharePicture)
        control->setOpacity(255);
}

void ActivityScene::setLayerInput(bool enabled) {
    setKeypadEnabled(enabled);
    setTouchEnabled(enabled);
}
