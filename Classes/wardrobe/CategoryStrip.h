#pragma once

#include <vector>

#include "wardrobe/PanelLayout.h"

namespace engine {
class Layer;
class Menu;
class MenuImageItem;
class Sprite;
} // namespace engine

class ItemColumn;

// The makeup scene's category strip along the bottom: one button per category, paged with two
// arrows that share the item column's arrow lock. A button tap opens its category's column.
class CategoryStrip {
  public:
    static constexpr int kButtonTagBase = 1001;
    static constexpr int kMaxButtons = 100;

    CategoryStrip(engine::Layer* scene, ItemColumn& column);
    CategoryStrip(const CategoryStrip&) = delete;
    CategoryStrip& operator=(const CategoryStrip&) = delete;

    // Builds the strip for mainPanelTotal categories and opens category 0's column. Without
    // categories the strip stands empty.
    void CreateMainPanel();
    // A category button was tapped: it wobbles (alone) and its column opens. A button of a
    // page turned away takes no tap.
    void mainLabelAction(engine::MenuImageItem* button);
    void PrevAction(engine::MenuImageItem* arrow);
    void NextAction(engine::MenuImageItem* arrow);
    void MainPanelNextChangeObject(int p);
    void MainPanelPrevChangeObject(int p);
    void PanelObjectInEffect(int p);
    void PanelObjectOutEffect(int p);
    void setPanelAvailable();

    const StripLayout& layout() const { return m_layout; }

    int mainPanelTotal = 0;
    int mainAtATimeVisible = 0;
    engine::Sprite* mainPanelBackground = nullptr;
    std::vector<engine::MenuImageItem*> mainButtons;
    std::vector<engine::Menu*> mainMenus;
    engine::MenuImageItem* mainPrevItem = nullptr;
    engine::MenuImageItem* mainNextItem = nullptr;
    engine::Menu* mainPrevMenu = nullptr;
    engine::Menu* mainNextMenu = nullptr;
    int isMainPagingNeeded = 0;
    int whichPanel = 0;
    float ObjectHeight = 0;
    float MainPanelHeight = 0;
    int TotalItemCanAdjust = 0;
    float GapBetweenTwoItem = 0;
    float StartPosOfObject = 0;

  private:
    bool arrowCounts(const engine::Menu* menu) const;
    void lockArrows(engine::MenuImageItem* arrow, engine::Menu* other);
    void layOutButtons();

    engine::Layer* m_scene;
    ItemColumn& m_column;
    StripLayout m_layout;
};
