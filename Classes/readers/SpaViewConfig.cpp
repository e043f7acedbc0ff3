#include "readers/SpaViewConfig.h"

#include "readers/ConfigText.h"

namespace {

// The parsed "SpaConfig.plist" of the latest Initialize; empty before the first.
ConfigText::DesignPositionList spaConfigDictionary("SpaConfig.plist");

} // namespace

void SpaViewConfig::Initialize() {
    spaConfigDictionary.load();
}

engine::Point SpaViewConfig::PositionOfObject(std::string_view name) {
    return spaConfigDictionary.positionOf(name);
}

int SpaViewConfig::totalPimple() {
    return spaConfigDictionary.familyCount("Pimple", kMaxPimples);
}

int SpaViewConfig::totalEyebrowhair() {
    return spaConfigDictionary.familyCount("EyebrowHair", kMaxEyebrowHairs);
}

// NOTE: members are keyed from "1"; asking for member 0 reads the unused key "0", giving (0, 0).
engine::Point SpaViewConfig::PositionOfPimple(int i) {
    return spaConfigDictionary.familyMember("Pimple", i);
}

engine::Point SpaViewConfig::PositionOfEyebrow(int i) {
    return spaConfigDictionary.familyMember("EyebrowHair", i);
}
