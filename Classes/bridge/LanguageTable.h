#pragma once

#include <array>
#include <string_view>

// The fixed table of the game's languages: `LanguageID` is an index into it.
inline constexpr std::array<std::string_view, 55> kLanguageCodes{
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en",
    "eo", "es", "et", "fa", "fi", "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka",
    "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl", "pt", "px", "ro", "ru",
    "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh"};

// English, the answer for any code the table does not hold.
inline constexpr int kEnglishLanguageID = 13;

// The index of the first entry equal to `code` (exact, case-sensitive), else kEnglishLanguageID.
int languageIDOfCode(std::string_view code);
