#include "language/LanguageSelection.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "bridge/demoClass.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuImageItem.h"
#include "engine/Sprite.h"
#include "engine/StoredSettings.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenFactory.h"
#include "shell/ScreenWays.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kClickSound = "Other button.mp3";
constexpr const char* kNavigateKey = "LanguageSelection.navigate";
constexpr engine::Seconds kNavigateDelay = 0.2s;

// The popup's layout in design units.
constexpr engine::Point kCloseButtonPoint{675, 850};
constexpr float kLanguageButtonScale = 0.6f;
constexpr float kGridColumns[] = {180, 380, 580};
constexpr float kGridRows[] = {740, 570, 400, 240};
constexpr std::size_t kColumnCount = std::size(kGridColumns);

engine::MenuImageItem* itemFor(const std::string& file, LanguageSelection* popup) {
    return engine::MenuImageItem::create(
        file, file, [popup](engine::MenuImageItem* item) { popup->Button_TouchMethod(item); });
}

// The node at the top of `node`'s tree: the scene when the node is in one.
engine::Node* rootOf(engine::Node* node) {
    while (node->parent())
        node = node->parent();
    return node;
}

// True when `scene` is no longer the running scene or another scene is already pending.
bool sceneChangeUnderWay(const engine::Node* scene) {
    const engine::Director& director = engine::Director::instance();
    return director.runningScene() != scene || director.nextScene();
}

} // namespace

LanguageSelection* LanguageSelection::create() {
    return createScreen<LanguageSelection>();
}

bool LanguageSelection::init() {
    if (!Layer::init()) return false;
    isMultiLanguagePopupOpen = true;

    winSize = engine::Director::instance().windowSize();
    bool portrait = winSize.width <= winSize.height;
    // NOTE: unlike POSX and POSY, a square window counts as portrait here; the popup keeps
    // its own factors on purpose.
    popupScaleX = winSize.width / (portrait ? kDesignWidth : kDesignHeight);
    popupScaleY = winSize.height / (portrait ? kDesignHeight : kDesignWidth);
    float sx = popupScaleX;
    float sy = popupScaleY;
    float average = (sx + sy) / 2;

    backgroundItem = itemFor("Complete_PopupBg.png", this);
    backgroundItem->setScale(sx, sy);
    backgroundItem->setTag(kBackgroundTag);
    backgroundMenu = engine::Menu::create({backgroundItem});
    backgroundMenu->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(backgroundMenu, 0);

    engine::Sprite* box = engine::Sprite::create("PopUp_Box.png");
    engine::Size backgroundSize = backgroundItem->contentSize();
    box->setPosition(backgroundSize.width / 2, backgroundSize.height / 2);
    backgroundItem->addChild(box);

    closeButton = itemFor("PopUp_Close.png", this);
    closeButton->setScale(average);
    closeButton->setTag(kCloseTag);
    closeMenu = engine::Menu::create({closeButton});
    closeMenu->setPosition(kCloseButtonPoint.x * sx, kCloseButtonPoint.y * sy);
    addChild(closeMenu, 0);

    for (std::size_t i = 0; i < kTitleLanguages.size(); ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "Language_%d.png", int(i));
        engine::MenuImageItem* button = itemFor(file, this);
        button->setScale(kLanguageButtonScale * average);
        button->setTag(int(i));
        engine::Menu* menu = engine::Menu::create({button});
        menu->setPosition(kGridColumns[i % kColumnCount] * sx, kGridRows[i / kColumnCount] * sy);
        addChild(menu, 0);
        languageButtons[i] = button;
        languageMenus[i] = menu;
    }
    return true;
}

void LanguageSelection::Button_TouchMethod(engine::MenuImageItem* item) {
    // NOTE: once a language is chosen the popup only waits for the rebuild; a tap that still
    // reaches it (a finger already on a button) must not choose again or close it.
    if (m_parked) return;
    int tag = item->tag();
    if (tag == kCloseTag) {
        isMultiLanguagePopupOpen = false;
        engine::AudioEngine::playEffect(kClickSound);
        removeFromParent(true);
    } else if (tag >= 0 && std::size_t(tag) < kTitleLanguages.size()) {
        chooseLanguage(tag);
    }
    // The background (kBackgroundTag) takes its touches only so that nothing beneath gets them.
}

void LanguageSelection::chooseLanguage(int button) {
    engine::AudioEngine::playEffect(kClickSound);
    LanguageID = kTitleLanguages[std::size_t(button)].languageID;
    engine::StoredSettings& settings = engine::StoredSettings::shared();
    // NOTE: the id before the flag that makes start-up read it: a process killed between the
    // two flushes then starts in the old choice, never with the flag set over a missing id.
    settings.setInt("MyMultiLanguageID", LanguageID);
    settings.flush();
    settings.setBool("IsLocalAppLanguage", true);
    settings.flush();
    m_parked = true;
    setPosition(kParkedPosition);
    demoClass::My_LanguageCodeIs(LanguageID);
    // NOTE: the rebuild is timed on the scene rather than on the popup: a key release in the
    // next 0.2 s removes the popup (and with it its own timers), and the title screen must
    // still come back in the language just stored and told to the host.
    engine::Node* scene = rootOf(this);
    scene->scheduleOnce(
        [scene](engine::Seconds) {
            // NOTE: while parked the popup no longer covers the screen beneath, whose back
            // button or key release may already have started its own change of screen (the
            // title screen in the language just chosen); a second replacement would cut that
            // fade short.
            if (sceneChangeUnderWay(scene)) {
                isMultiLanguagePopupOpen = false;
                return;
            }
            navigate();
        },
        kNavigateDelay, kNavigateKey);
}

void LanguageSelection::navigate() {
    isMultiLanguagePopupOpen = false;
    replaceWithTitle();
}
