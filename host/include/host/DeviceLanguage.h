#pragma once

#include <string>
#include <string_view>

namespace host {

// The language part of the device's locale as the platform reports it ("fr" on a French
// device); "" when the platform cannot tell. On the desktop it comes from the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty.
std::string deviceLanguageCode();

// Makes deviceLanguageCode answer `code` (even "") until cleared: for tests and runners.
void overrideDeviceLanguageCode(std::string code);
void clearDeviceLanguageOverride();

// The language part of a locale name: "fr_FR.UTF-8" gives "fr", "pt-BR" "pt"; "C", "POSIX"
// (with any codeset or modifier) and "" give "". The case is kept as it stands.
std::string languageOfLocale(std::string_view locale);

} // namespace host
