/*
 * Answers every layout query with a constant, whatever the argument: zero objects and positions
 * far off the screen.
 */
#include "gameConfigMakeup.h"

// The length is given because it counts the control byte: 4 + 1 + 13 = 18. The hex escape ends at
// the P, which is no hex digit.
const std::string gameConfigMakeup::kMainPanelPositionKey("Main\x10PanelPosition", 18);

void gameConfigMakeup::Initialize() {}
int gameConfigMakeup::getTotalObjectOfMainPanel() { return 0; }
int gameConfigMakeup::getAtATimeVisibleObjectOfMainPanel() { return 0; }
engine::Point gameConfigMakeup::getMainPanelPosition(const std::string&) { return {10000, 10000}; }
engine::Point gameConfigMakeup::getSubPanelPosition(const std::string&) { return {10000, 10000}; }
engine::Point gameConfigMakeup::getCharacterObjectPosition(const std::string&) { return {10000, 10000}; }
int gameConfigMakeup::getTotalObjectOfSubPanel(int) { return 0; }
int gameConfigMakeup::getAtATimeVisibleObjectOfSubPanel(int) { return 0; }
engine::Point gameConfigMakeup::getBigImagePositionOfSubPanel(int) { return {10000, 10000000}; }
bool gameConfigMakeup::isNullAvailabel(int) { return false; }
