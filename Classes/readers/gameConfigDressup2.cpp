/*
 * Answers the dress-up scene's layout questions from one file-wide table that Initialize fills.
 * The getters only choose a section, key or cap and pass the call on, so Initialize has to run
 * first; until then they give their defaults. Positions come back in design units, and scaling
 * them is left to the caller.
 */
#include "readers/gameConfigDressup2.h"

#include "readers/ConfigText.h"

namespace {

// The loaded "DressUpConfig.plist" with its cached sections "MainPanel", "CharacterSetup",
// "SubPanel" and "SubPanel" / "Labels"; replaced by every Initialize.
ConfigText::CategoryLayoutTable dressupConfigRoot("DressUpConfig.plist", "MainPanel", "SubPanel");

} // namespace

void gameConfigDressup2::Initialize() {
    dressupConfigRoot.load(CONFIG_ASSERT_SITE);
}

int gameConfigDressup2::getTotalObjectOfMainPanel() {
    return dressupConfigRoot.categoryCount(kMaxCategories);
}

engine::Point gameConfigDressup2::getSubPanelPosition(std::string_view name) {
    return dressupConfigRoot.columnPosition(name);
}

engine::Point gameConfigDressup2::getCharacterObjectPosition(std::string_view name) {
    // The macro expands here, so the assertion line names this function and line; inside a shared
    // helper it would name the helper instead.
    return dressupConfigRoot.characterPosition(name, CONFIG_ASSERT_SITE);
}

int gameConfigDressup2::getTotalObjectOfSubPanel(int c) {
    return dressupConfigRoot.itemCount(c, kMaxItems);
}

int gameConfigDressup2::getAtATimeVisibleObjectOfSubPanel(int c) {
    return dressupConfigRoot.itemsPerPage(c);
}

engine::Point gameConfigDressup2::getBigImagePositionOfSubPanel(int c) {
    return dressupConfigRoot.categoryPosition(c, "Position");
}

engine::Point gameConfigDressup2::getButtonPositionOfSubPanel(int c) {
    return dressupConfigRoot.categoryPosition(c, "ButtonPosition");
}

bool gameConfigDressup2::isNullAvailabel(int c) {
    return dressupConfigRoot.isNullAvailabel(c);
}
