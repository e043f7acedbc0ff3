/*
 * Serves the makeup scene's layout values from one file-wide table, which Initialize loads and a
 * later Initialize replaces. Each getter is a lookup in the main, character or column section, and
 * before the first load it finds no section and gives its default. Points are returned unscaled.
 */
#include "readers/gameConfigMakeup.h"

#include "readers/ConfigText.h"

namespace {

// The loaded "MakeUpConfig.plist" with its cached sections "MainLabel", "CharacterSetup",
// "SubLabel" and "SubLabel" / "Labels"; replaced by every Initialize.
ConfigText::CategoryLayoutTable makeupConfigRoot("MakeUpConfig.plist", "MainLabel", "SubLabel");

} // namespace

void gameConfigMakeup::Initialize() {
    makeupConfigRoot.load(CONFIG_ASSERT_SITE);
}

int gameConfigMakeup::getTotalObjectOfMainPanel() {
    return makeupConfigRoot.categoryCount(kMaxCategories);
}

int gameConfigMakeup::getAtATimeVisibleObjectOfMainPanel() {
    // Passed on without a cap, unlike the category count, so a caller has to cope with 0 or an
    // oversized page.
    return makeupConfigRoot.mainInteger("AtATimeVisible");
}

engine::Point gameConfigMakeup::getMainPanelPosition(std::string_view name) {
    return makeupConfigRoot.mainPosition(name);
}

engine::Point gameConfigMakeup::getSubPanelPosition(std::string_view name) {
    return makeupConfigRoot.columnPosition(name);
}

engine::Point gameConfigMakeup::getCharacterObjectPosition(std::string_view name) {
    return makeupConfigRoot.characterPosition(name, CONFIG_ASSERT_SITE);
}

int gameConfigMakeup::getTotalObjectOfSubPanel(int c) {
    // The cap bounds what is returned: a table listing 120 items for a category reports 100.
    return makeupConfigRoot.itemCount(c, kMaxItems);
}

int gameConfigMakeup::getAtATimeVisibleObjectOfSubPanel(int c) {
    return makeupConfigRoot.itemsPerPage(c);
}

engine::Point gameConfigMakeup::getBigImagePositionOfSubPanel(int c) {
    return makeupConfigRoot.categoryPosition(c, "Position");
}

bool gameConfigMakeup::isNullAvailabel(int c) {
    return makeupConfigRoot.isNullAvailabel(c);
}
