/*
 * Turns a language code into its table index by linear search, with English for unknown codes.
 */
#include "bridge/LanguageTable.h"

#include <algorithm>

int languageIDOfCode(std::string_view code) {
    auto found = std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code);
    return found == kLanguageCodes.end() ? kEnglishLanguageID : int(found - kLanguageCodes.begin());
}
