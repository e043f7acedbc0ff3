/*
 * Builds a horizontal row of category buttons between two arrows and turns its pages.
 * CreateMainPanel reads the positions, creates the nodes and lets layOutButtons measure them; the
 * result in m_layout and TotalItemCanAdjust decides which buttons form a page. A button tap goes
 * through mainLabelAction to the item column, while an arrow tap passes arrowCounts and lockArrows
 * before whichPanel changes and the out and in effects run. The strip and the column share
 * isPanelAvailable, so an arrow pressed on one also holds back the arrows of the other.
 * mainButtons and mainMenus run in parallel: one index means one category in both.
 */
#include "wardrobe/CategoryStrip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuImageItem.h"
#include "engine/Sprite.h"
#include "readers/gameConfigMakeup.h"
#include "shell/GameGlobals.h"
#include "wardrobe/ItemColumn.h"
#include "wardrobe/WardrobeMotions.h"

using namespace std::chrono_literals;

namespace {
constexpr engine::Seconds kLock = 0.5s;
constexpr int kArrowZ = 50;
constexpr std::uint8_t kDimmed = 50;
constexpr std::uint8_t kReady = 255;
const engine::Point kParkedButton{100000, 1000000};
} // namespace

CategoryStrip::CategoryStrip(engine::Layer* scene, ItemColumn& column) : m_scene(scene), m_column(column) {}

void CategoryStrip::CreateMainPanel() {
    DesignScale s = getDesignScale();
    // Holds back the arrows of both strip and column while the nodes are being built; the flag
    // goes up again near the end of this method.
    m_column.isPanelAvailable = false;
    whichPanel = 0;
    // The total is limited first because the visible count is then cut to it. A later loop indexes
    // mainButtons up to mainAtATimeVisible, so that count must not exceed the buttons created: a
    // total of 5 with 8 visible becomes 5 and 5.
    mainPanelTotal = std::clamp(mainPanelTotal, 0, kMaxButtons);
    mainAtATimeVisible = std::min(mainPanelTotal, mainAtATimeVisible);

    engine::Point stripAt = gameConfigMakeup::getMainPanelPosition(gameConfigMakeup::kMainPanelPositionKey);
    engine::Point nextAt = gameConfigMakeup::getMainPanelPosition("NextButtonPosition");
    engine::Point prevAt = gameConfigMakeup::getMainPanelPosition("PrevButtonPosition");

    mainPanelBackground = engine::Sprite::create("MV_MainPanel.png");
    mainPanelBackground->setPosition(stripAt);
    mainPanelBackground->setScale(s.POSX, s.POSY);
    mainPanelBackground->setAnchorPoint({0.5f, 0.5f});
    m_scene->addChild(mainPanelBackground);

    // Creates one arrow with its menu. The item comes back through the reference parameter and the
    // menu as the return value, since later code scales and moves the item but reads and sets
    // opacity on the menu.
    auto makeArrow = [&](const char* file, engine::Point at,
                         void (CategoryStrip::*action)(engine::MenuImageItem*),
                         engine::MenuImageItem*& item) {
        item = engine::MenuImageItem::create(
            file, file, [this, action](engine::MenuImageItem* tapped) { (this->*action)(tapped); });
        item->setScale(s.POSAVG);
        engine::Menu* menu = engine::Menu::create({item});
        menu->setPosition(at);
        m_scene->addChild(menu, kArrowZ);
        return menu;
    };
    mainPrevMenu = makeArrow("MV_MainPanel_PrevButton.png", prevAt, &CategoryStrip::PrevAction, mainPrevItem);
    mainNextMenu = makeArrow("MV_MainPanel_NextButton.png", nextAt, &CategoryStrip::NextAction, mainNextItem);

    engine::AudioEngine::playEffect(ItemColumn::kTapSound);

    for (int c = 0; c < mainPanelTotal; ++c) {
        char file[64];
        std::snprintf(file, sizeof file, "MV_MainPanel_Obj_%d.png", c + 1);
        auto* button = engine::MenuImageItem::create(
            file, file, [this](engine::MenuImageItem* tapped) { mainLabelAction(tapped); });
        button->setScale(0);
        // The tag carries the category index: category 2 gets 1003, and mainLabelAction gets 2
        // back by subtracting 1001.
        button->setTag(kButtonTagBase + c);
        button->setAnchorPoint({0.5f, 0.0f});
        engine::Menu* menu = engine::Menu::create({button});
        m_scene->addChild(menu);
        menu->setPosition(kParkedButton);
        menu->setOpacity(0);
        mainButtons.push_back(button);
        mainMenus.push_back(menu);
    }
    if (!mainButtons.empty()) m_column.CreateSubPanel(mainButtons.front()->tag() - kButtonTagBase);

    // Must come before layOutButtons, which measures the first button's scale. The buttons were
    // created with scale 0, and a width measured with that would be 0 as well.
    for (int c = 0; c < mainAtATimeVisible; ++c) {
        mainButtons[std::size_t(c)]->setScale(s.POSAVG);
        mainMenus[std::size_t(c)]->setOpacity(kReady);
    }
    layOutButtons();
    m_column.isPanelAvailable = true;
    // Page 0 has nothing before it. The dimmed opacity is more than a look: arrowCounts accepts an
    // arrow only at 255, so this one ignores taps until lockArrows lights it.
    mainPrevMenu->setOpacity(kDimmed);
}

// Collects the sizes from the live nodes, lets layOutStrip do the arithmetic and applies the
// result. The background and both arrow items must exist by now. Without buttons, the button width
// and scale keep the defaults of StripMeasures.
void CategoryStrip::layOutButtons() {
    DesignScale s = getDesignScale();
    StripMeasures m;
    m.categories = mainPanelTotal;
    m.atATimeVisible = mainAtATimeVisible;
    if (!mainButtons.empty()) {
        engine::MenuImageItem* first = mainButtons.front();
        m.buttonWidth = first->contentSize().width;
        m.buttonScaleX = first->scaleX();
        engine::log("MainLabel scaleX : %f", double(first->scaleX()));
        engine::log("MainLabel content : %0.f,%f", double(first->contentSize().width),
                    double(first->contentSize().height));
    }
    m.stripWidth = mainPanelBackground->contentSize().width;
    m.stripScaleX = mainPanelBackground->scaleX();
    m.stripAnchorX = mainPanelBackground->anchorPoint().x;
    m.stripX = mainPanelBackground->position().x;
    m.stripY = mainPanelBackground->position().y;
    m.windowWidth = engine::Director::instance().windowSize().width;
    m.posy = s.POSY;
    m_layout = layOutStrip(m);

    ObjectHeight = m_layout.ObjectHeight;
    MainPanelHeight = m_layout.MainPanelHeight;
    engine::log("ObjectHeight height : %f", double(ObjectHeight));
    engine::log("MainPanelHeight height : %f", double(MainPanelHeight));
    engine::log("TotalItemCanAdjust  : %d", m_layout.fitBeforeClamp);
    TotalItemCanAdjust = m_layout.TotalItemCanAdjust;
    // The wished count gives way to the number the layout settled on. From here on
    // TotalItemCanAdjust is the page size for both page effects.
    mainAtATimeVisible = TotalItemCanAdjust;
    isMainPagingNeeded = m_layout.isMainPagingNeeded;
    // With a single page the arrows are moved far out of view. The items move, not their menus, so
    // the menus keep the configured positions.
    if (!isMainPagingNeeded) {
        mainPrevItem->setPosition(10000 * s.POSX, 10000 * s.POSY);
        mainNextItem->setPosition(10000 * s.POSX, 10000 * s.POSY);
    }
    engine::log("GapBetweenTwoItem : %f", double(m_layout.gapBeforeRaise));
    engine::log("CountMainPanelHieghtRefAnchorPoint : %f",
                double(m_layout.CountMainPanelHieghtRefAnchorPoint));
    StartPosOfObject = m_layout.StartPosOfObject;
    engine::log("StartPosOfObject : %f", double(StartPosOfObject));
    engine::log("padding : %f", double(m_layout.padding));
    GapBetweenTwoItem = m_layout.GapBetweenTwoItem;

    for (std::size_t c = 0; c < mainMenus.size(); ++c) {
        mainMenus[c]->setPosition(m_layout.places[c]);
        engine::log("Item Placed : %d", int(c));
    }
    // Only the first page shows after a layout: if 4 of 10 buttons fit, 0 to 3 get their full
    // scale and opacity, and 4 to 9 get 0 for both until PanelObjectInEffect brings them in.
    for (std::size_t c = 0; c < mainButtons.size(); ++c) {
        bool shown = int(c) < TotalItemCanAdjust;
        mainButtons[c]->setScale(shown ? s.POSAVG : 0.0f);
        mainMenus[c]->setOpacity(shown ? kReady : 0);
        if (shown) engine::log(" MainLabel[%d] wight :: %f ", int(c), double(mainMenus[c]->position().x));
    }
    engine::log("Fixed_Items_No 123123 : %d", TotalItemCanAdjust);
    if (!mainMenus.empty()) engine::log("wight :: %f ", double(mainMenus.front()->position().x));
}

void CategoryStrip::mainLabelAction(engine::MenuImageItem* button) {
    if (isSettingWork || !button) return;
    int c = button->tag() - kButtonTagBase;
    if (c < 0 || c >= int(mainButtons.size()) || m_layout.pageOf(c) != whichPanel) return;
    engine::log("Touch mili");
    // Only the wobble stops: a page effect still running on a button must finish, or a
    // button turned away would stay half shown and keep taking taps.
    for (engine::MenuImageItem* other : mainButtons)
        stopWobble(other);
    button->runAction(wobble());
    engine::Point at = button->parent()->position();
    engine::log("Menu Position : %f,%f", double(at.x), double(at.y));
    engine::AudioEngine::playEffect(ItemColumn::kTapSound);
    // The column is rebuilt from its first page, even when the tapped category is the one already
    // open.
    m_column.CreateSubPanel(c);
}

// Menu opacity doubles as the arrow's state: 255 means there may be a page to turn to, while 50
// marks the end of the strip.
bool CategoryStrip::arrowCounts(const engine::Menu* menu) const {
    return !isSettingWork && m_column.isPanelAvailable && menu && menu->opacity() == kReady;
}

// Both arrow actions call this before they test the page bounds, so a tap that turns no page still
// clicks, bounces and starts the lock.
void CategoryStrip::lockArrows(engine::MenuImageItem* arrow, engine::Menu* other) {
    float posavg = getDesignScale().POSAVG;
    engine::AudioEngine::playEffect(ItemColumn::kTapSound);
    // Ends an earlier bounce first, or two of them would change the same scale at once.
    arrow->stopAllActions();
    arrow->runAction(arrowBounce(0.9f * posavg, posavg));
    other->setOpacity(kReady);
    m_column.isPanelAvailable = false;
    // The unlocking is itself an action on the scene, so it depends on the scene's actions running
    // on for the 0.5 s of kLock.
    m_scene->runAction(engine::Sequence::create({
        engine::DelayTime::create(kLock),
        engine::CallFunc::create([this] { setPanelAvailable(); }),
    }));
}

void CategoryStrip::setPanelAvailable() {
    m_column.setPanelAvailable();
}

void CategoryStrip::PrevAction(engine::MenuImageItem* arrow) {
    if (!arrowCounts(mainPrevMenu)) return;
    lockArrows(arrow, mainNextMenu);
    if (whichPanel < 1) {
        engine::log("Prev Stop :%d", whichPanel);
        return;
    }
    engine::log("Prev");
    whichPanel -= 1;
    MainPanelPrevChangeObject(whichPanel);
    engine::log("Prev :%d", whichPanel);
    if (whichPanel == 0) mainPrevMenu->setOpacity(kDimmed);
}

void CategoryStrip::NextAction(engine::MenuImageItem* arrow) {
    if (!arrowCounts(mainNextMenu)) return;
    lockArrows(arrow, mainPrevMenu);
    int pages = m_layout.pages;
    // With 3 pages the last index is 2: at whichPanel 2 the test reads 3 <= 3 and stops. The same
    // test after the step dims the arrow on arrival at the last page.
    if (pages <= whichPanel + 1) {
        engine::log("Next Stop :%d", whichPanel);
        return;
    }
    engine::log("Next");
    whichPanel += 1;
    MainPanelNextChangeObject(whichPanel);
    engine::log("Next :%d", whichPanel);
    if (pages <= whichPanel + 1) mainNextMenu->setOpacity(kDimmed);
}

// Expects the new page, already stored in whichPanel, and works out the leaving one as p - 1.
// Going back, the leaving page is p + 1.
void CategoryStrip::MainPanelNextChangeObject(int p) {
    engine::log("whichPanel :%d", p);
    PanelObjectOutEffect(p - 1);
    PanelObjectInEffect(p);
}

void CategoryStrip::MainPanelPrevChangeObject(int p) {
    PanelObjectOutEffect(p + 1);
    PanelObjectInEffect(p);
}

void CategoryStrip::PanelObjectInEffect(int p) {
    engine::log("PanelObjectInEffect : %d", p);
    float posavg = getDesignScale().POSAVG;
    int n = TotalItemCanAdjust;
    // A page covers the indices from p * n up to (p + 1) * n, cut to the buttons that exist. With
    // 10 buttons and 4 to a page, page 2 runs from 8 to min(10, 12), which is buttons 8 and 9.
    int end = std::min(int(mainButtons.size()), (p + 1) * n);
    for (int c = std::max(0, p * n); c < end; ++c)
        pageIn(mainButtons[std::size_t(c)], mainMenus[std::size_t(c)], posavg, posavg);
}

// Uses the same index range as PanelObjectInEffect. The two must stay alike, or a button brought
// in with a page would not leave with it.
void CategoryStrip::PanelObjectOutEffect(int p) {
    float posavg = getDesignScale().POSAVG;
    int n = TotalItemCanAdjust;
    int end = std::min(int(mainButtons.size()), (p + 1) * n);
    for (int c = std::max(0, p * n); c < end; ++c)
        pageOut(mainButtons[std::size_t(c)], mainMenus[std::size_t(c)], 0.8f * posavg);
    engine::log("PanelObjectOutEffect : %d", p);
}
