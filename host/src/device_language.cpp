/*
 * Answers the device's language from an override if one is set, otherwise from the environment's
 * locale cut down to its language part. A mutex guards the override, so it can be changed from any
 * thread.
 */
#include "host/DeviceLanguage.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace host {

namespace {
std::mutex g_overrideMutex;
// Empty optional means no override; a held "" is an override that answers "".
std::optional<std::string> g_override;

// POSIX order: LC_ALL overrides LC_MESSAGES, which overrides LANG; an empty one counts as unset.
std::string environmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}
} // namespace

std::string languageOfLocale(std::string_view locale) {
    // Cutting comes before the comparison, so "C.UTF-8" becomes "C" and gives "". Without a
    // separator the whole name is kept.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    if (language == "C" || language == "POSIX") return {};
    return std::string(language);
}

std::string deviceLanguageCode() {
    {
        std::lock_guard lock(g_overrideMutex);
        if (g_override) return *g_override;
    }
    return languageOfLocale(environmentLocale());
}

void overrideDeviceLanguageCode(std::string code) {
    std::lock_guard lock(g_overrideMutex);
    g_override = std::move(code);
}

void clearDeviceLanguageOverride() {
    std::lock_guard lock(g_overrideMutex);
    g_override.reset();
}

} // namespace host
