/*
 * Answers every layout query with a constant, whatever the argument: zero objects, no null entry,
 * and positions far off the screen.
 */
#include "gameConfigDressup2.h"

void gameConfigDressup2::Initialize() {}
int gameConfigDressup2::getTotalObjectOfMainPanel() { return 0; }
engine::Point gameConfigDressup2::getSubPanelPosition(const std::string&) { return {10000, 10000}; }
engine::Point gameConfigDressup2::getCharacterObjectPosition(const std::string&) { return {10000, 10000}; }
// With a count of 0, a loop over a sub panel's objects runs no pass.
int gameConfigDressup2::getTotalObjectOfSubPanel(int) { return 0; }
int gameConfigDressup2::getAtATimeVisibleObjectOfSubPanel(int) { return 0; }
engine::Point gameConfigDressup2::getBigImagePositionOfSubPanel(int) { return {10000, 10000000}; }
engine::Point gameConfigDressup2::getButtonPositionOfSubPanel(int) { return {10000, 10000000}; }
bool gameConfigDressup2::isNullAvailabel(int) { return false; }
