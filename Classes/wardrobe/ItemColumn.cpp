/*
 * Shows one category's items as a paged column of thumbnails and puts the picked one on the girl.
 * The same methods serve two wardrobes; an ItemColumnStyle supplies pictures, config readers,
 * choice arrays and switches for behaviour. CreateSubPanel replaces the old column and lets
 * layOutThumbnails place the new thumbnails. A tap then runs through subLabelAction to takeOff,
 * putOnAtOnce or launchFlight, the last of which ends in SetImage when the copy lands. isTap and
 * isPanelAvailable hold taps back for a moment, and subPanelPage together with m_layout tells
 * which thumbnails may be picked.
 */
#include "wardrobe/ItemColumn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuImageItem.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "readers/gameConfigDressup2.h"
#include "readers/gameConfigMakeup.h"
#include "shell/GameGlobals.h"
#include "wardrobe/ItemSlots.h"
#include "wardrobe/WardrobeCompletion.h"
#include "wardrobe/WardrobeMotions.h"

using namespace std::chrono_literals;

// With putOnFlies off, picks take the putOnAtOnce path. That path reads the two number offsets, so
// category 3 plays sound 3 and counts as first pick 3 here.
const ItemColumnStyle kMakeupColumn{
    .background = "MV_SubPanel.png",
    .z = 0,
    .prevArrow = "MV_SubPanel_PrevButton.png",
    .nextArrow = "MV_SubPanel_NextButton.png",
    .close = "SubPanelClose.png",
    .thumbPattern = "MV_ThumbImage_%d_Iteam_%d.png",
    .wornPattern = "MV_BigImage_%d_Iteam_%d.png",
    .maxItems = gameConfigMakeup::kMaxItems,
    .widerThumbsOnTallPhone = true,
    .thumbMustBeIdle = false,
    .pulsesChosenThumb = false,
    .putOnFlies = false,
    .soundNumberOffset = 0,
    .firstPickFlagOffset = 0,
    .liftsHairSparkle = true,
    .choices = MakeupIteamDefault,
    .otherChoices = DressupIteamDefault,
    .getTotalObjectOfMainPanel = &gameConfigMakeup::getTotalObjectOfMainPanel,
    .getSubPanelPosition = &gameConfigMakeup::getSubPanelPosition,
    .getTotalObjectOfSubPanel = &gameConfigMakeup::getTotalObjectOfSubPanel,
    .getAtATimeVisibleObjectOfSubPanel = &gameConfigMakeup::getAtATimeVisibleObjectOfSubPanel,
    .isNullAvailabel = &gameConfigMakeup::isNullAvailabel,
};

// Picks fly to the girl and are finished by SetImage, which does not read the offsets but uses
// category + 1 for both sound and first pick. The offsets of 1 say the same, so a change to either
// has to be made in both places. The two choice arrays are swapped compared with kMakeupColumn.
const ItemColumnStyle kDressupColumn{
    .background = "DV_SubPanel.png",
    .z = 500,
    .prevArrow = "DV_SubPanel_PrevButton.png",
    .nextArrow = "DV_SubPanel_NextButton.png",
    .close = "SubPanelClose.png",
    .thumbPattern = "DV_ThumbImage_%d_Iteam_%d.png",
    .wornPattern = "DV_BigImage_%d_Iteam_%d.png",
    .maxItems = gameConfigDressup2::kMaxItems,
    .widerThumbsOnTallPhone = false,
    .thumbMustBeIdle = true,
    .pulsesChosenThumb = true,
    .putOnFlies = true,
    .soundNumberOffset = 1,
    .firstPickFlagOffset = 1,
    .liftsHairSparkle = false,
    .choices = DressupIteamDefault,
    .otherChoices = MakeupIteamDefault,
    .getTotalObjectOfMainPanel = &gameConfigDressup2::getTotalObjectOfMainPanel,
    .getSubPanelPosition = &gameConfigDressup2::getSubPanelPosition,
    .getTotalObjectOfSubPanel = &gameConfigDressup2::getTotalObjectOfSubPanel,
    .getAtATimeVisibleObjectOfSubPanel = &gameConfigDressup2::getAtATimeVisibleObjectOfSubPanel,
    .isNullAvailabel = &gameConfigDressup2::isNullAvailabel,
};

namespace {
constexpr engine::Seconds kLock = 0.5s;
constexpr engine::Seconds kFlight = 0.5s;
constexpr int kSparkleZ = 5000;
constexpr int kFlightZ = 500;
constexpr float kSparkleLift = 350;
constexpr std::uint8_t kDimmed = 50;
constexpr std::uint8_t kReady = 255;
const engine::Point kParkedThumb{100000, 1000000};
const engine::Point kHiddenArrow{10000, 10000};
const char* const kIsTapTimer = "setIsTap";

// Builds names such as DV_ThumbImage_2_Iteam_5.png from a category counted from 1 and an item
// number. Names are cut at 95 characters.
std::string pictureName(const char* pattern, int first, int second) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, first, second);
    return name;
}

void playCategorySound(int number) {
    char name[64];
    std::snprintf(name, sizeof name, "MV_MainPanel_Sound%d.mp3", number);
    engine::AudioEngine::playEffect(name);
}

engine::Menu* oneItemMenu(engine::MenuImageItem* item) {
    return engine::Menu::create({item});
}
} // namespace

ItemColumn::ItemColumn(const ItemColumnStyle& style, engine::Layer* scene, ItemColumnOwner& owner)
    : m_style(style), m_scene(scene), m_owner(owner) {}

ItemColumn::~ItemColumn() = default;

// At creation both isIphone5 and isIphone6 widen the thumbnails; for the layout and the page
// effects only isIphone5 counts. A style without widerThumbsOnTallPhone never widens.
bool ItemColumn::widensThumbs(bool atCreation) const {
    return m_style.widerThumbsOnTallPhone && (atCreation ? (isIphone5 || isIphone6) : isIphone5);
}

// The arrows and the close button are children of the scene and must be removed one by one, while
// the thumbnails leave together with the background they sit on. Each pointer is tested, so
// calling this with no column open is fine. Flying copies belong to the scene and are left alone,
// so a flight still lands after its column has closed.
void ItemColumn::removeColumn() {
    for (engine::Menu* menu : {subPrevMenu, subNextMenu, subCloseMenu})
        if (menu) menu->removeFromParent();
    if (subPanelBackground) {
        subPanelBackground->stopAllActions();
        subPanelBackground->removeFromParent();
    }
    isSubPanelOpen = false;
    subPanelBackground = nullptr;
    subPrevItem = subNextItem = subCloseItem = nullptr;
    subPrevMenu = subNextMenu = subCloseMenu = nullptr;
    thumbItems.clear();
    thumbMenus.clear();
}

void ItemColumn::CreateSubPanel(int c) {
    int categories = std::min(m_style.getTotalObjectOfMainPanel(), kItemChoiceSlots);
    // An index out of range returns before anything is removed, so the column already open stays.
    if (c < 0 || c >= categories) return;
    m_owner.categoryOpening(c);
    removeColumn();

    DesignScale s = getDesignScale();
    engine::Point panelAt = m_style.getSubPanelPosition("SubPanelPosition");
    engine::Point nextAt = m_style.getSubPanelPosition("SubNextButtonPosition");
    engine::Point prevAt = m_style.getSubPanelPosition("SubPrevButtonPosition");
    engine::Point closeAt = m_style.getSubPanelPosition("SubCloseButtonPosition");
    int items = std::clamp(m_style.getTotalObjectOfSubPanel(c), 0, m_style.maxItems);
    // Kept per category, since SubNextAction works out its page count from this array.
    subPanelTotal[c] = items;
    whichSubPanel = c;
    subPanelPage = 0;
    atATimeVisible = m_style.getAtATimeVisibleObjectOfSubPanel(c);
    engine::log("whichSubPanel : %d", c);

    subPanelBackground = engine::Sprite::create(m_style.background);
    subPanelBackground->setScale(s.POSX, s.POSY);
    subPanelBackground->setAnchorPoint({0.5f, 0.5f});
    subPanelBackground->setPosition(panelAt.x * s.POSX, panelAt.y * s.POSY);
    m_scene->addChild(subPanelBackground, m_style.z);
    isSubPanelOpen = true;

    auto makeButton = [&](const char* file, engine::Point at, std::uint8_t opacity,
                          void (ItemColumn::*action)(engine::MenuImageItem*), engine::MenuImageItem*& item) {
        item = engine::MenuImageItem::create(
            file, file, [this, action](engine::MenuImageItem* tapped) { (this->*action)(tapped); });
        item->setScale(s.POSAVG);
        engine::Menu* menu = oneItemMenu(item);
        menu->setPosition(at);
        menu->setOpacity(opacity);
        m_scene->addChild(menu, m_style.z);
        return menu;
    };
    // The column opens on page 0, so the previous arrow starts dimmed and dead. The next arrow
    // starts lit even if there is just one page; layOutThumbnails then moves both out of view.
    subPrevMenu = makeButton(m_style.prevArrow, prevAt, kDimmed, &ItemColumn::SubPrevAction, subPrevItem);
    subNextMenu = makeButton(m_style.nextArrow, nextAt, kReady, &ItemColumn::SubNextAction, subNextItem);
    subCloseMenu = makeButton(m_style.close, closeAt, kReady, &ItemColumn::SubPanelCloseAction, subCloseItem);

    atATimeVisible = std::min(items, atATimeVisible);
    for (int j = 0; j < items; ++j) {
        std::string file = pictureName(m_style.thumbPattern, c + 1, j + 1);
        auto* thumb = engine::MenuImageItem::create(
            file, file, [this](engine::MenuImageItem* tapped) { subLabelAction(tapped); });
        // Set before layOutThumbnails runs, because the layout measures the first thumbnail's
        // vertical scale.
        thumb->setScale(s.POSAVG);
        if (widensThumbs(true)) thumb->setScaleX(1.2f * s.POSAVG);
        // Items count from 1, so the first thumbnail has the tag kThumbTagBase + 1 and
        // subLabelAction gets n = 1 back. This keeps 0 free to mean that nothing is worn.
        thumb->setTag(kThumbTagBase + 1 + j);
        engine::Menu* menu = oneItemMenu(thumb);
        // As children of the background, the thumbnails are placed in its space and take on its
        // scale. launchFlight has to convert their positions for that reason.
        subPanelBackground->addChild(menu);
        menu->setPosition(kParkedThumb);
        menu->setOpacity(0);
        thumbItems.push_back(thumb);
        thumbMenus.push_back(menu);
    }
    layOutThumbnails();
}

// Measures the nodes, lets layOutColumn do the arithmetic and applies the result for page 0. It
// needs the background and both arrow items; without thumbnails, height and scale keep the
// defaults of ColumnMeasures.
void ItemColumn::layOutThumbnails() {
    ColumnMeasures m;
    m.items = int(thumbItems.size());
    m.atATimeVisible = atATimeVisible;
    if (!thumbItems.empty()) {
        m.thumbHeight = thumbItems.front()->contentSize().height;
        m.thumbScaleY = thumbItems.front()->scaleY();
    }
    m.panelWidth = subPanelBackground->contentSize().width;
    m.panelHeight = subPanelBackground->contentSize().height;
    m.panelScaleY = subPanelBackground->scaleY();
    m.panelAnchorY = subPanelBackground->anchorPoint().y;
    m.panelY = subPanelBackground->position().y;
    m.posx = getDesignScale().POSX;
    m_layout = layOutColumn(m);

    SubPanel_ObjectHeight = m_layout.SubPanel_ObjectHeight;
    SubPanelHeight = m_layout.SubPanelHeight;
    SubPanel_TotalItemCanAdjust = m_layout.SubPanel_TotalItemCanAdjust;
    // From here on the count is what the layout settled on, and SubPanel_TotalItemCanAdjust is the
    // page size for the arrows and the page effects.
    atATimeVisible = SubPanel_TotalItemCanAdjust;
    isPagingNeeded = m_layout.isPagingNeeded;
    GapBetweenTwoItem = m_layout.GapBetweenTwoItem;
    StartPosOfObject = m_layout.StartPosOfObject;
    if (!isPagingNeeded) {
        subPrevItem->setPosition(kHiddenArrow);
        subNextItem->setPosition(kHiddenArrow);
    }

    engine::log("SubLabel scaleY : %f", double(m.thumbScaleY));
    engine::log("SubLabel content : %0.f,%f",
                double(thumbItems.empty() ? 0.0f : thumbItems.front()->contentSize().width),
                double(m.thumbHeight));
    engine::log("SubPanel_ObjectHeight height : %f", double(SubPanel_ObjectHeight));
    engine::log("SubPanelHeight height : %f", double(SubPanelHeight));
    engine::log("SubPanel_TotalItemCanAdjust  : %d", m_layout.fitBeforeClamp);
    engine::log("Final SubPanel_TotalItemCanAdjust  : %d", SubPanel_TotalItemCanAdjust);
    engine::log("GapBetweenTwoItem : %f", double(m_layout.gapBeforePadding));
    engine::log("CountMainPanelHieghtRefAnchorPoint : %f",
                double(m_layout.CountMainPanelHieghtRefAnchorPoint));
    engine::log("StartPosOfObject : %f", double(StartPosOfObject));
    engine::log("SubPanel_TotalItemCanAdjust : %d", SubPanel_TotalItemCanAdjust);
    engine::log("Subpadding : %f", double(m_layout.Subpadding));
    if (m_style.pulsesChosenThumb)
        engine::log("SubPanel_GapBetweenTwoItem After Padding : %f", double(GapBetweenTwoItem));

    for (std::size_t j = 0; j < thumbMenus.size(); ++j) {
        engine::Point slot = m_layout.slotOf(int(j));
        thumbMenus[j]->setPosition(slot);
        engine::log("Item Placed : %d", int(j));
        engine::log("Item Position : %f,%f", double(slot.x), double(slot.y));
        // A new column always starts on page 0. Thumbnails of later pages already get their place
        // but stay at scale 0 and opacity 0 until SubPanelObjectInEffect shows them.
        bool shown = m_layout.pageOf(int(j)) == 0;
        thumbItems[j]->setScale(shown ? 1.0f : 0.0f);
        if (shown && widensThumbs(false)) thumbItems[j]->setScaleX(1.2f * getDesignScale().POSAVG);
        thumbMenus[j]->setOpacity(shown ? kReady : 0);
    }
}

// The thumbnails are not listed, because they are children of the background and follow its
// visibility and position. A closed column gives an empty list.
std::vector<engine::Node*> ItemColumn::controls() const {
    if (!isOpen()) return {};
    return {subPanelBackground, subPrevMenu, subNextMenu, subCloseMenu};
}

void ItemColumn::setIsTap() {
    isTap = false;
}

void ItemColumn::setPanelAvailable() {
    isPanelAvailable = true;
}

// Besides the arrow lock this also checks isTap, so picking a thumbnail holds the column's arrows
// back for 0.5 s too.
bool ItemColumn::arrowCounts(const engine::Menu* menu) const {
    return isOpen() && !isSettingWork && isPanelAvailable && menu && menu->opacity() == kReady && !isTap;
}

// Starts two locks of 0.5 s: isTap stops thumbnail taps, and isPanelAvailable stops arrows and the
// close button. It runs before the callers test their page bounds, so a tap at the end of the
// pages locks as well.
void ItemColumn::lockArrows(engine::MenuImageItem* arrow, engine::Menu* other) {
    isTap = true;
    m_scene->scheduleOnce([this](engine::Seconds) { setIsTap(); }, kLock, kIsTapTimer);
    engine::AudioEngine::playEffect(kTapSound);
    arrow->stopAllActions();
    arrow->runAction(arrowBounce(1.1f, 1.0f));
    other->setOpacity(kReady);
    isPanelAvailable = false;
    m_scene->runAction(engine::Sequence::create({
        engine::DelayTime::create(kLock),
        engine::CallFunc::create([this] { setPanelAvailable(); }),
    }));
}

void ItemColumn::SubNextAction(engine::MenuImageItem* arrow) {
    if (!arrowCounts(subNextMenu)) return;
    lockArrows(arrow, subPrevMenu);
    int v = SubPanel_TotalItemCanAdjust;
    int n = subPanelTotal[whichSubPanel];
    // The division is done in double so that a partly filled page counts: 10 items with 4 to a
    // page give 2.5, rounded up to 3, where whole numbers would give 2. The page size v must be at
    // least 1.
    int pages = int(std::ceil(double(n) / double(v)));
    if (pages <= subPanelPage + 1) {
        engine::log("SubNext Stop :%d", subPanelPage);
        return;
    }
    engine::log("SubNext");
    subPanelPage += 1;
    SubPanelNextChangeObject(subPanelPage);
    engine::log("SubNext :%d", subPanelPage);
    // Dims the arrow when the items from this page on fit into one page. With 10 items and 4 to a
    // page, page 1 has 10 - 4 = 6 left and stays lit; page 2 has 10 - 8 = 2 left and dims.
    if (n - v * subPanelPage <= v) {
        engine::log("NotDone %f", std::ceil(double(n) / double(subPanelPage)));
        subNextMenu->setOpacity(kDimmed);
    }
}

void ItemColumn::SubPrevAction(engine::MenuImageItem* arrow) {
    if (!arrowCounts(subPrevMenu)) return;
    lockArrows(arrow, subNextMenu);
    if (subPanelPage < 1) {
        engine::log("SubPrev Stop :%d", subPanelPage);
        return;
    }
    engine::log("SubPrev");
    subPanelPage -= 1;
    SubPanelPrevChangeObject(subPanelPage);
    engine::log("SubPrev :%d", subPanelPage);
    if (subPanelPage == 0) subPrevMenu->setOpacity(kDimmed);
}

// p is the page being entered, so the one leaving is p - 1; SubPanelPrevChangeObject uses p + 1
// for the same reason.
void ItemColumn::SubPanelNextChangeObject(int p) {
    engine::log("whichSubPanel :%d", p);
    SubPanelObjectOutEffect(p - 1);
    SubPanelObjectInEffect(p);
}

void ItemColumn::SubPanelPrevChangeObject(int p) {
    SubPanelObjectOutEffect(p + 1);
    SubPanelObjectInEffect(p);
}

void ItemColumn::SubPanelObjectInEffect(int p) {
    engine::log("PanelObjectInEffect : %d", p);
    int v = SubPanel_TotalItemCanAdjust;
    // Cuts a last page that is not full: with 10 thumbnails and 4 to a page, page 2 covers indices
    // 8 and 9 only.
    int end = std::min(int(thumbItems.size()), (p + 1) * v);
    float width = widensThumbs(false) ? 1.2f : 1.0f;
    for (int j = std::max(0, p * v); j < end; ++j)
        pageIn(thumbItems[std::size_t(j)], thumbMenus[std::size_t(j)], width, 1.0f);
}

void ItemColumn::SubPanelObjectOutEffect(int p) {
    int v = SubPanel_TotalItemCanAdjust;
    int end = std::min(int(thumbItems.size()), (p + 1) * v);
    for (int j = std::max(0, p * v); j < end; ++j)
        pageOut(thumbItems[std::size_t(j)], thumbMenus[std::size_t(j)], 1.3f);
}

void ItemColumn::SubPanelCloseAction(engine::MenuImageItem* close) {
    if (!isOpen() || !isPanelAvailable || subCloseMenu->opacity() != kReady) return;
    // NOTE: the busy toolbar and the tap lock do not hold the close button back; intended.
    close->stopAllActions();
    engine::AudioEngine::playEffect(kTapSound);
    // Has to stay the last step: it removes the very button whose callback is running, so close
    // may be gone afterwards.
    removeColumn();
}

void ItemColumn::subLabelAction(engine::MenuImageItem* thumb) {
    if (isSettingWork || isTap) return;
    // The lock starts before the checks below, so even a tap that turns out not to count holds
    // back the next one for 0.5 s.
    isTap = true;
    m_scene->scheduleOnce([this](engine::Seconds) { setIsTap(); }, kLock, kIsTapTimer);

    if (!isOpen() || !thumb) return;
    // Hidden thumbnails have scale 0 and opacity 0, and they still exist as menu items. These two
    // tests keep them from being picked.
    if (thumb->opacity() != kReady || !(thumb->scaleX() > 0.5f)) return;
    // Where the style asks for it, a thumbnail that is still pulsing or being paged takes no new
    // tap until its actions end.
    if (m_style.thumbMustBeIdle && thumb->numberOfRunningActions() > 0) return;
    int n = thumb->tag() - kThumbTagBase;
    // A thumbnail left over from a page being turned away is not the player's pick.
    if (n < 1 || n > int(thumbItems.size()) || m_layout.pageOf(n - 1) != subPanelPage) return;
    int c = whichSubPanel;

    // Ends the motion on the other thumbnails, so that only the one just tapped moves.
    for (engine::MenuImageItem* item : thumbItems)
        item->stopAllActions();
    DesignScale s = getDesignScale();
    if (m_style.pulsesChosenThumb) {
        thumb->runAction(pulse(s.POSAVG, 0.3f));
        engine::log("whichThumb ==> %d", n);
    } else {
        thumb->runAction(wobble());
    }

    int* choices = m_style.choices;
    // Tapping the worn item again takes it off: with choice 3 stored, a tap on thumbnail 3 ends in
    // takeOff. n is at least 1 here, so a stored 0 never matches.
    if (choices[c] == n) {
        takeOff(c);
        return;
    }
    // In categories that allow it, thumbnail 1 stands for wearing nothing; in the others it is an
    // ordinary item.
    bool none = m_style.isNullAvailabel(c) && n == 1;
    if (!m_style.putOnFlies) {
        putOnAtOnce(c, n);
    } else if (none) {
        // NOTE: "none" here only hides the worn item; the stored choice stays, so the item is
        // back on the next visit. Intended.
        engine::AudioEngine::playEffect(kTapSound);
        if (engine::Sprite* worn = m_owner.wornItem(c)) worn->setVisible(false);
    } else {
        // The praise comes at the tap, but the choice is stored only when the copy lands in
        // SetImage.
        m_owner.Appriciation();
        launchFlight(c, n, thumb);
    }
}

// Stores 0 and shows the category's picture number 0 in place of the item; the sprite itself
// stays.
void ItemColumn::takeOff(int c) {
    m_style.choices[c] = 0;
    if (engine::Sprite* worn = m_owner.wornItem(c))
        worn->setTexture(pictureName(m_style.wornPattern, c + 1, 0));
    engine::AudioEngine::playEffect(kTapSound);
    // A copy still in the air would otherwise land after this, and SetImage would store and show
    // the item again.
    removeFlightsOf(c);
    m_owner.wornItemsChanged();
}

void ItemColumn::putOnAtOnce(int c, int n) {
    m_owner.Appriciation();
    // Stored before wornItemsChanged is called, so the owner already finds the new choice in the
    // array. The "none" thumbnail is stored as well, as 1.
    m_style.choices[c] = n;
    engine::Sprite* worn = m_owner.wornItem(c);
    if (worn) {
        worn->setVisible(true);
        worn->setTexture(pictureName(m_style.wornPattern, c + 1, n));
    }
    m_owner.wornItemsChanged();
    // The "none" thumbnail ends with the sprite hidden and a plain tap sound. It gets no sparkle
    // and does not count as a first pick towards completion.
    if (m_style.isNullAvailabel(c) && n == 1) {
        engine::AudioEngine::playEffect(kTapSound);
        if (worn) worn->setVisible(false);
    } else {
        playCategorySound(c + m_style.soundNumberOffset);
        sparkleAt(worn, c == MakeupSlot::Hair && m_style.liftsHairSparkle ? kSparkleLift : 0);
        m_owner.completionCount().countFirstPick(c + m_style.firstPickFlagOffset);
    }
    mirrorFirstChoice();
}

// Sends a copy of the worn picture from the tapped thumbnail to the girl, growing from half to
// full size on the way.
void ItemColumn::launchFlight(int c, int n, engine::MenuImageItem* thumb) {
    DesignScale s = getDesignScale();
    engine::Node* menu = thumb->parent();
    // The thumbnail's place is its menu's position in the panel's space. It goes through world
    // space into the scene's space, where the copy and its target live.
    engine::Point start =
        m_scene->convertToNodeSpace(subPanelBackground->convertToWorldSpace(menu->position()));
    engine::Sprite* copy = engine::Sprite::create(pictureName(m_style.wornPattern, c + 1, n));
    copy->setPosition(start);
    copy->setScale(0.5f * s.POSX, 0.5f * s.POSY);
    // The tag names the category, which lets flightsOf find the copies of one category while they
    // are in the air.
    m_scene->addChild(copy, kFlightZ, kFlightTagBase + 1 + c);
    engine::Sprite* worn = m_owner.wornItem(c);
    // Without a worn sprite there is no target, so the copy grows on the spot.
    engine::Point target = worn ? worn->position() : start;
    // Moving and growing run side by side for 0.5 s, then the copy hides and SetImage takes over.
    // Category and item are captured by value, so opening another column during the flight does
    // not change what lands.
    copy->runAction(engine::Sequence::create({
        engine::Spawn::create({
            engine::MoveTo::create(kFlight, target),
            engine::ScaleTo::create(kFlight, s.POSX, s.POSY),
        }),
        engine::Hide::create(),
        engine::CallFuncN::create([this, flight = ItemFlight{c, n}](engine::Node* node) {
            SetImage(static_cast<engine::Sprite*>(node), flight);
        }),
    }));
}

void ItemColumn::SetImage(engine::Sprite* copy, ItemFlight flight) {
    int n = flight.item;
    engine::log("W_thumb : %d", n);
    // Counts from 1, as sounds, file names and first picks do, while the arrays count from 0:
    // category 2 plays sound 3 and stores its item in choices[2].
    int k = flight.category + 1;
    engine::log("W_panel : %d", k);
    // The copy has done its work; an old hidden copy must not linger under the category's tag.
    copy->removeFromParent();
    int categories = std::min(m_style.getTotalObjectOfMainPanel(), kItemChoiceSlots);
    // Tested after the copy has been removed, so the copy goes away even when the category is out
    // of range.
    if (k < 1 || k > categories) return;
    playCategorySound(k);
    engine::Sprite* worn = m_owner.wornItem(k - 1);
    if (worn) {
        worn->setVisible(true);
        worn->setTexture(pictureName(m_style.wornPattern, k, n));
    }
    // The landing decides, not the tap: if two flights of one category overlap, the one that lands
    // last sets the final choice.
    m_style.choices[k - 1] = n;
    sparkleAt(worn, 0);
    mirrorFirstChoice();
    m_owner.completionCount().countFirstPick(k);
}

void ItemColumn::sparkleAt(engine::Sprite* worn, float lift) {
    if (!worn) return;
    DesignScale s = getDesignScale();
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create(kSparkle);
    sparkle->setScale(s.POSX, s.POSY);
    // Uses the worn sprite's position as it is, so the owner's sparkleParent must share the
    // coordinate space of the worn sprite's parent.
    sparkle->setPosition(worn->position() + engine::Point(0, lift));
    sparkle->setAutoRemoveOnFinish(true);
    m_owner.sparkleParent()->addChild(sparkle, kSparkleZ);
    itemParticle.reset(sparkle);
}

std::vector<engine::Node*> ItemColumn::flightsOf(int c) const {
    std::vector<engine::Node*> flights;
    for (const auto& child : m_scene->children())
        if (child->tag() == kFlightTagBase + 1 + c) flights.push_back(child.get());
    return flights;
}

// Works on the list flightsOf has collected, because removing children while looping over the
// scene's own list would disturb that loop.
void ItemColumn::removeFlightsOf(int c) {
    for (engine::Node* flight : flightsOf(c))
        flight->removeFromParent();
}

// Copies from this wardrobe's choices towards the other's, so each style carries in its own
// direction. It runs after a pick has been stored, in putOnAtOnce and in SetImage, but not after
// takeOff.
void ItemColumn::mirrorFirstChoice() {
    carrySharedChoice(m_style.choices, m_style.otherChoices);
}
