/*
 * Answers each spa layout query with an empty result: totals of 0 and a default point, whatever
 * the argument.
 */
#include "SpaViewConfig.h"

void SpaViewConfig::Initialize() {}
engine::Point SpaViewConfig::PositionOfObject(const std::string&) { return {}; }
int SpaViewConfig::totalPimple() { return 0; }
int SpaViewConfig::totalEyebrowhair() { return 0; }
engine::Point SpaViewConfig::PositionOfPimple(int) { return {}; }
engine::Point SpaViewConfig::PositionOfEyebrow(int) { return {}; }
