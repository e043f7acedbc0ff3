#pragma once

#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "wardrobe/PanelLayout.h"

namespace engine {
class Layer;
class Menu;
class MenuImageItem;
class Node;
class ParticleSystem;
class Sprite;
} // namespace engine

struct WardrobeCompletion;

// What one scene's item column looks like and how its choices behave: everything in which the
// makeup column differs from the dress-up one.
struct ItemColumnStyle {
    const char* background;
    // The z of the background and of the arrow and close menus in the scene layer.
    int z;
    const char* prevArrow;
    const char* nextArrow;
    const char* close;
    // "%d" pictures with the 1-based category and the item.
    const char* thumbPattern;
    const char* wornPattern;
    int maxItems;
    // Makeup: thumbnails are drawn 1.2 times wider on tall phones.
    bool widerThumbsOnTallPhone;
    // Dress-up: a thumbnail that runs any action takes no tap (the last pick pulses).
    bool thumbMustBeIdle;
    // Dress-up: the chosen thumbnail pulses (else it wobbles) and the tap is traced.
    bool pulsesChosenThumb;
    // Dress-up: a put-on flies a half-size copy onto the girl (else it is worn at once).
    bool putOnFlies;
    // The category sound is "MV_MainPanel_Sound%d.mp3" with c + soundNumberOffset.
    int soundNumberOffset;
    // A first real pick of category c counts flag c + firstPickFlagOffset.
    int firstPickFlagOffset;
    // Makeup: the hair's sparkle stands 350 higher than its worn item.
    bool liftsHairSparkle;
    // The scene's choice array, and the other scene's, whose entry 0 follows this one's.
    int* choices;
    int* otherChoices;
    // The scene's layout table.
    int (*getTotalObjectOfMainPanel)();
    engine::Point (*getSubPanelPosition)(std::string_view name);
    int (*getTotalObjectOfSubPanel)(int c);
    int (*getAtATimeVisibleObjectOfSubPanel)(int c);
    bool (*isNullAvailabel)(int c);
};

extern const ItemColumnStyle kMakeupColumn;
extern const ItemColumnStyle kDressupColumn;

// A dress-up put-on in the air: the copy lands as `item` of `category` (its slot).
struct ItemFlight {
    int category;
    int item;
};

// What the column asks of its scene.
class ItemColumnOwner {
  public:
    // The worn-item sprite of category c (`bigImages`[c]), or null.
    virtual engine::Sprite* wornItem(int c) const = 0;
    virtual void Appriciation() = 0;
    // Where the put-on sparkle goes, in the worn items' space.
    virtual engine::Node* sparkleParent() = 0;
    virtual WardrobeCompletion& completionCount() = 0;
    // After every put-on, "none" and take-off (the makeup girl's eyes wear the eye-ball slot).
    virtual void wornItemsChanged() {}
    // Before a category's column opens (the dress-up bar marks its button).
    virtual void categoryOpening(int /*c*/) {}

  protected:
    ~ItemColumnOwner() = default;
};

// The paged thumbnail column of one category, built on the scene layer: opening, paging with
// its two locks, choosing (put on, take off, "none"), closing. The thumbnails' menus are
// children of the column background; closing or replacing the column removes them all and
// forgets every pointer to them, so a closed column is never touched again.
class ItemColumn {
  public:
    static constexpr int kThumbTagBase = 2000;
    // A flying copy of category c is tagged kFlightTagBase + 1 + c.
    static constexpr int kFlightTagBase = 3000;
    static constexpr const char* kTapSound = "MV_Tap_Button.mp3";
    static constexpr const char* kSparkle = "MV_ToolCompleteParticle.plist";

    ItemColumn(const ItemColumnStyle& style, engine::Layer* scene, ItemColumnOwner& owner);
    ~ItemColumn();
    ItemColumn(const ItemColumn&) = delete;
    ItemColumn& operator=(const ItemColumn&) = delete;

    // Builds category c's column on page 0, replacing an open one. A category the layout
    // table does not have opens nothing.
    void CreateSubPanel(int c);
    // A thumbnail was tapped: take off, "none" or put on.
    void subLabelAction(engine::MenuImageItem* thumb);
    void SubPrevAction(engine::MenuImageItem* arrow);
    void SubNextAction(engine::MenuImageItem* arrow);
    void SubPanelCloseAction(engine::MenuImageItem* close);
    void SubPanelNextChangeObject(int p);
    void SubPanelPrevChangeObject(int p);
    void SubPanelObjectInEffect(int p);
    void SubPanelObjectOutEffect(int p);
    void setIsTap();
    void setPanelAvailable();
    // The end of a dress-up flight: the copy goes away and its item is worn.
    void SetImage(engine::Sprite* copy, ItemFlight flight);

    // True while a column stands (its background and menus exist).
    bool isOpen() const { return isSubPanelOpen && subPanelBackground; }
    // The open column's background and its three menus; empty when no column is open.
    std::vector<engine::Node*> controls() const;
    // The thumbnails of the open column (thumbnail j has tag 2001 + j).
    const std::vector<engine::MenuImageItem*>& thumbnails() const { return thumbItems; }
    const ColumnLayout& layout() const { return m_layout; }
    // The flying copies of category c still in the air.
    std::vector<engine::Node*> flightsOf(int c) const;

    int whichSubPanel = 0;
    int subPanelTotal[50] = {};
    int atATimeVisible = 0;
    int subPanelPage = 0;
    int isPagingNeeded = 0;
    bool isSubPanelOpen = false;
    bool isTap = false;
    // NOTE: in the makeup scene the category strip's arrows share this lock.
    bool isPanelAvailable = false;
    engine::Sprite* subPanelBackground = nullptr;
    engine::MenuImageItem* subPrevItem = nullptr;
    engine::MenuImageItem* subNextItem = nullptr;
    engine::Menu* subPrevMenu = nullptr;
    engine::Menu* subNextMenu = nullptr;
    engine::MenuImageItem* subCloseItem = nullptr;
    engine::Menu* subCloseMenu = nullptr;
    std::vector<engine::MenuImageItem*> thumbItems;
    std::vector<engine::Menu*> thumbMenus;
    float SubPanel_ObjectHeight = 0;
    float SubPanelHeight = 0;
    int SubPanel_TotalItemCanAdjust = 0;
    float GapBetweenTwoItem = 0;
    float StartPosOfObject = 0;
    // The sparkle of the last put-on. It removes itself from the scene when it has finished;
    // the reference only keeps the object, never its place in the scene.
    engine::RefPtr<engine::ParticleSystem> itemParticle;

  private:
    void removeColumn();
    void layOutThumbnails();
    void lockArrows(engine::MenuImageItem* arrow, engine::Menu* other);
    bool arrowCounts(const engine::Menu* menu) const;
    // Makeup on a tall phone: thumbnails 1.2 times wider (creation also asks the large phone).
    bool widensThumbs(bool atCreation) const;
    void takeOff(int c);
    void putOnAtOnce(int c, int n);
    void launchFlight(int c, int n, engine::MenuImageItem* thumb);
    void sparkleAt(engine::Sprite* worn, float lift);
    void removeFlightsOf(int c);
    void mirrorFirstChoice();

    const ItemColumnStyle& m_style;
    engine::Layer* m_scene;
    ItemColumnOwner& m_owner;
    ColumnLayout m_layout;
};
