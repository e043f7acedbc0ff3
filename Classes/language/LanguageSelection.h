#pragma once

#include <array>

#include "engine/Layer.h"
#include "engine/Math.h"

namespace engine {
class Menu;
class MenuImageItem;
} // namespace engine

// A language the popup offers: its index in the language table and the title screen's image
// for it. Every other language shows the English title.
struct TitleLanguage {
    int languageID;
    const char* titleImage;
};
// The popup's buttons in order: button i ("Language_%d.png" with i) chooses element i.
inline constexpr std::array<TitleLanguage, 11> kTitleLanguages{{
    {54, "Chinese(Simplified).png"},
    {19, "French.png"},
    {10, "German.png"},
    {15, "Spanish.png"},
    {41, "Russian.png"},
    {29, "Korean.png"},
    {26, "Japanese.png"},
    {34, "Dutch.png"},
    {2, "Arabic.png"},
    {21, "Hindi.png"},
    {13, "English.png"},
}};

// The language popup, laid over the title or the level-select screen: eleven language buttons
// and a close button on a window-filling background that takes every touch no button takes.
// While it is open `isMultiLanguagePopupOpen` is set and the screen beneath ignores its input.
// A choice is stored for the next launch, told to the host, and 0.2 s later the running scene
// is replaced by a new title screen (no transition).
class LanguageSelection : public engine::Layer {
  public:
    // Tags of the background and the close button; the language buttons are tagged 0..10.
    static constexpr int kBackgroundTag = 1000;
    static constexpr int kCloseTag = 1001;
    // Where a chosen popup waits, out of sight and reach, until the title screen is rebuilt.
    static constexpr engine::Point kParkedPosition{564654592, 56456456};

    static LanguageSelection* create();
    bool init() override;
    const char* typeName() const override { return "LanguageSelection"; }

    // The callback of every item of the popup, by the item's tag.
    void Button_TouchMethod(engine::MenuImageItem* item);
    // Clears `isMultiLanguagePopupOpen` and replaces the running scene with a new title screen.
    static void navigate();

    // True once a language has been chosen: the popup is parked and answers nothing more.
    bool isParked() const { return m_parked; }

    engine::Size winSize;
    // The popup's own design scale factors, taken once from winSize.
    float popupScaleX = 0;
    float popupScaleY = 0;
    engine::MenuImageItem* backgroundItem = nullptr;
    engine::Menu* backgroundMenu = nullptr;
    engine::MenuImageItem* closeButton = nullptr;
    engine::Menu* closeMenu = nullptr;
    // Elements 0..10 hold the buttons of kTitleLanguages; the rest stay null.
    std::array<engine::MenuImageItem*, 20> languageButtons{};
    std::array<engine::Menu*, 20> languageMenus{};

  protected:
    LanguageSelection() = default;
    template <class Screen> friend Screen* createScreen();

  private:
    void chooseLanguage(int button);
    bool m_parked = false;
};
