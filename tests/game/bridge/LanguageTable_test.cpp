#include "bridge/LanguageTable.h"

#include <string>

#include <gtest/gtest.h>

#include "host/DeviceLanguage.h"
#include "navigation/GameApplication.h"

namespace {

// The application object answers the device language's place in the table; English for a
// code the table lacks, compared exactly (the table holds lower-case codes only).
TEST(LanguageTable, DeviceLanguageIndexFallsBackToEnglish) {
    struct Case {
        const char* code;
        int id;
    };
    const Case cases[] = {
        {"fr", 19}, {"zh", 54}, {"en", 13}, {"ad", 0}, {"hr", 22},  {"lv", 31},    {"th", 49},
        {"FR", 13}, {"", 13},   {"xx", 13}, {"f", 13}, {"fra", 13}, {"fr_FR", 13},
    };
    GameApplication application;
    for (const Case& c : cases) {
        host::overrideDeviceLanguageCode(c.code);
        EXPECT_EQ(application.getCurrentLanguageID(), c.id) << "'" << c.code << "'";
    }
    host::clearDeviceLanguageOverride();
}

TEST(LanguageTable, EveryCodeFindsItsOwnIndex) {
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i)
        EXPECT_EQ(languageIDOfCode(kLanguageCodes[i]), int(i)) << kLanguageCodes[i];
}

} // namespace
