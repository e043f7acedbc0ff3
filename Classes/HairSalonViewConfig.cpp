/*
 * Answers each hair layout query with an empty result: totals of 0 and a default point, whatever
 * name or index is passed.
 */
#include "HairSalonViewConfig.h"

void HairSalonViewConfig::Initialize() {}
engine::Point HairSalonViewConfig::PositionOfObject(const std::string&) { return {}; }
int HairSalonViewConfig::totalFrontHair() { return 0; }
int HairSalonViewConfig::totalBackHair() { return 0; }
engine::Point HairSalonViewConfig::PositionOfFrontHair(int) { return {}; }
engine::Point HairSalonViewConfig::PositionOfBackHair(int) { return {}; }
