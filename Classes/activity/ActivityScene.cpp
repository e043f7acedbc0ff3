#include "activity/ActivityScene.h"

#include "activity/SettingPanel.h"
#include "engine/Audio.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuImageItem.h"
#include "level/LevelScreen.h"
#include "shell/GameGlobals.h"
#include "shell/SceneSwitch.h"
#include "shell/TransitionRoundFade.h"

using namespace std::chrono_literals;

namespace {
constexpr const char* kLevelButtonFile = "Setting_2_1.png";
constexpr int kLevelButtonTag = 1001;
constexpr int kLevelMenuZ = 1000;

// True when `scene` may leave now. A scene without toolbar has nothing to ask.
bool claimLeave(engine::Layer* scene) {
    SettingPanel* toolbar = SettingPanel::of(scene);
    return !toolbar || toolbar->beginLeaving();
}

void fadeToLevelScreen(engine::Seconds duration) {
    replaceSceneScaled(TransitionRoundFade::create(duration, LevelScreen::scene()));
}
} // namespace

SettingPanel* addSceneToolbar(engine::Layer* scene, int z, bool hasPrevious, bool hasNext, int layoutMode) {
    SettingPanel* toolbar = SettingPanel::create();
    if (!toolbar) return nullptr;
    scene->addChild(toolbar, z);
    toolbar->setSettingPanel(hasPrevious, hasNext, layoutMode);
    toolbar->Hide_buttons();
    if (engine::MenuImageItem* previous = toolbar->previousLevelItem) {
        previous->setVisible(false);
        previous->setEnabled(false);
    }
    return toolbar;
}

void squeezeForTallPhone(engine::Layer* scene, engine::Node* toolbar, engine::Node* background) {
    DesignScale s = getDesignScale();
    scene->setScaleY(0.8f);
    scene->setPositionY(scene->position().y - 110 * s.POSY);
    if (toolbar) toolbar->setPositionY(250);
    if (background) {
        background->setScaleY(1.3f);
        background->setPositionY(background->position().y + 110);
    }
}

engine::Point designPoint(float x, float y) {
    DesignScale scale = getDesignScale();
    return engine::Point(x * scale.POSX, y * scale.POSY);
}

engine::Menu* addLevelMenu(engine::Layer* scene, engine::MenuImageItem*& item, std::function<void()> onTap,
                           engine::Point scale, engine::Point position) {
    item = engine::MenuImageItem::create(kLevelButtonFile, kLevelButtonFile,
                                         [onTap = std::move(onTap)](engine::MenuImageItem*) { onTap(); });
    item->setScale(scale.x, scale.y);
    item->setTag(kLevelButtonTag);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(position);
    scene->addChild(menu, kLevelMenuZ);
    return menu;
}

void leaveByLevelButton(engine::Layer* scene, engine::MenuImageItem* levelButton) {
    // NOTE: the toolbar's next may already be taking the scene away (its change follows
    // 1.25 s after the tap); a second, competing change is refused here.
    if (!claimLeave(scene)) return;
    if (levelButton) levelButton->setEnabled(false);
    engine::AudioEngine::stopAllEffects();
    engine::AudioEngine::playEffect("Other button.mp3");
    scene->unscheduleAllCallbacks();
    setLayerInput(scene, false);
    fadeToLevelScreen(1.0s);
}

void leaveByKeyRelease(engine::Layer* scene) {
    if (isSettingWork) return;
    if (!claimLeave(scene)) return;
    setLayerInput(scene, false);
    engine::AudioEngine::stopAllEffects();
    scene->unscheduleAllCallbacks();
    scene->pause();
    fadeToLevelScreen(1.5s);
}

void setOpacities(std::initializer_list<engine::Node*> nodes, std::uint8_t opacity) {
    for (engine::Node* node : nodes)
        if (node) node->setOpacity(opacity);
}

void setLayerInput(engine::Layer* scene, bool enabled) {
    scene->setKeypadEnabled(enabled);
    scene->setTouchEnabled(enabled);
}
