/*
 * Checks how a locale name becomes a language code and which source decides the device's language.
 * An override comes first, then LC_ALL, LC_MESSAGES and LANG in that order. These settings belong
 * to the whole process, so the fixture saves the variables before each test, and afterwards
 * restores them and clears the override.
 */
#include "host/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The text before the first '_' or '-' is the language, with its case kept: "FR_fr" gives "FR".
// "C", "C.UTF-8" and "POSIX" name no language and give an empty text.
TEST(LanguageOfLocale, TakesTheLanguagePart) {
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "fr"}, {"zh_CN", "zh"}, {"en_US.UTF-8", "en"}, {"sr_RS@latin", "sr"}, {"pt-BR", "pt"},
        {"de", "de"},          {"C", ""},       {"C.UTF-8", ""},       {"POSIX", ""},         {"", ""},
        {"FR_fr", "FR"},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(host::languageOfLocale(locale), language) << locale;
}

// Sets or unsets the three locale variables for one test and puts them back afterwards.
class DeviceLanguage : public ::testing::Test {
  protected:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            const char* value = std::getenv(kNames[i]);
            // Copied into a string because a later setenv may invalidate the pointer from getenv.
            // An absent variable stays nullopt, so it is unset again rather than restored as
            // empty.
            m_saved[i] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            put(kNames[i], m_saved[i]);
        host::clearDeviceLanguageOverride();
    }
    static void put(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Writes all three variables each time, so nothing from the shell or the previous case can
    // leak into the result.
    void setLocale(std::optional<std::string> all, std::optional<std::string> messages,
                   std::optional<std::string> lang) {
        put("LC_ALL", all);
        put("LC_MESSAGES", messages);
        put("LANG", lang);
    }

  private:
    std::optional<std::string> m_saved[3];
};

// Two empty variables fall through to LANG, so "th_TH" gives "th". "C" in LC_ALL does count as
// set: it ends the search with no language, even though LANG names French.
TEST_F(DeviceLanguage, FirstSetVariableWinsAndEmptyCountsAsUnset) {
    struct Case {
        std::optional<std::string> all, messages, lang;
        const char* language;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "fr_FR.UTF-8", "fr"},
        {std::nullopt, "de_DE.UTF-8", "fr_FR.UTF-8", "de"},
        {"ja_JP.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "ja"},
        {"", "", "th_TH", "th"},
        {"C", std::nullopt, "fr_FR.UTF-8", ""},
        {std::nullopt, std::nullopt, "POSIX", ""},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        setLocale(c.all, c.messages, c.lang);
        EXPECT_EQ(host::deviceLanguageCode(), c.language)
            << c.all.value_or("-") << " " << c.messages.value_or("-") << " " << c.lang.value_or("-");
    }
}

TEST_F(DeviceLanguage, OverrideWinsUntilCleared) {
    setLocale(std::nullopt, std::nullopt, "fr_FR.UTF-8");
    host::overrideDeviceLanguageCode("zh");
    EXPECT_EQ(host::deviceLanguageCode(), "zh");
    // An empty override is still an override: it hides the French locale until it is cleared.
    host::overrideDeviceLanguageCode("");
    EXPECT_EQ(host::deviceLanguageCode(), "");
    host::clearDeviceLanguageOverride();
    EXPECT_EQ(host::deviceLanguageCode(), "fr");
}

} // namespace
