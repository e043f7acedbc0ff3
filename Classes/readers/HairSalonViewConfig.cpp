#include "readers/HairSalonViewConfig.h"

#include "readers/ConfigText.h"

namespace {

// The parsed "HairSalonConfig.plist"; empty until Initialize, then kept for the process.
ConfigText::DesignPositionList hairSalonConfigDictionary("HairSalonConfig.plist");

} // namespace

void HairSalonViewConfig::Initialize() {
    hairSalonConfigDictionary.load();
}

engine::Point HairSalonViewConfig::PositionOfObject(std::string_view name) {
    return hairSalonConfigDictionary.positionOf(name);
}

int HairSalonViewConfig::totalFrontHair() {
    return hairSalonConfigDictionary.familyCount("FrontHair", kMaxStrands);
}

int HairSalonViewConfig::totalBackHair() {
    return hairSalonConfigDictionary.familyCount("BackHair", kMaxStrands);
}

// NOTE: strands are keyed from "0"; a list numbered from "1" reads strand 0 as (0, 0).
engine::Point HairSalonViewConfig::PositionOfFrontHair(int i) {
    return hairSalonConfigDictionary.familyMember("FrontHair", i);
}

engine::Point HairSalonViewConfig::PositionOfBackHair(int i) {
    return hairSalonConfigDictionary.familyMember("BackHair", i);
}
