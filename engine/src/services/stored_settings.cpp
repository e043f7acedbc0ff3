#include "engine/StoredSettings.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

StoredSettings& StoredSettings::shared() {
    static StoredSettings settings;
    return settings;
}

std::string StoredSettings::filePath() const {
    return Files::writablePath() + kFileName;
}

PlistValue& StoredSettings::values() {
    std::string path = filePath();
    // NOTE: moving the writable folder (runner options, tests) rebinds to the file there;
    // unflushed changes stay behind with the old folder.
    if (path != m_loadedPath) load(path);
    return m_values;
}

void StoredSettings::load(const std::string& path) {
    m_loadedPath = path;
    m_values = PlistValue::dictionary();

    // A leftover from a flush cut short never became the file; drop it.
    std::error_code ignored;
    fs::remove(Files::asidePathFor(path), ignored);

    std::error_code missing;
    if (!fs::exists(path, missing)) return; // first run: defaults, nothing to say

    std::string reason;
    PlistValue loaded;
    // NOTE: by its own path: the writable folder is no search folder, and a lookup there
    // would miss the file and take a good one for unreadable.
    if (auto bytes = Files::readFileAt(path)) {
        loaded = PropertyList::parse(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path, &reason);
        if (!loaded.isNone() && !loaded.isDictionary()) reason = "the root is not a dictionary";
    } else {
        reason = "it cannot be read";
    }
    if (reason.empty()) {
        m_values = std::move(loaded);
        return;
    }
    // Keep the bad file for inspection rather than overwrite it at the next flush.
    std::string aside = path + ".corrupt";
    std::error_code renameError;
    fs::rename(path, aside, renameError);
    if (renameError)
        log("StoredSettings: %s is unreadable (%s) and could not be set aside (%s); defaults apply",
            path.c_str(), reason.c_str(), renameError.message().c_str());
    else
        log("StoredSettings: %s is unreadable (%s); set aside as %s, defaults apply", path.c_str(),
            reason.c_str(), aside.c_str());
}

bool StoredSettings::getBool(const std::string& key, bool fallback) {
    return values()[key].asBoolean(fallback);
}

int StoredSettings::getInt(const std::string& key, int fallback) {
    const PlistValue& value = values()[key];
    if (value.isNone()) return fallback;
    std::int64_t wide = value.asInteger(fallback);
    return static_cast<int>(
        std::clamp<std::int64_t>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float StoredSettings::getFloat(const std::string& key, float fallback) {
    return static_cast<float>(values()[key].asReal(fallback));
}

std::string StoredSettings::getString(const std::string& key, const std::string& fallback) {
    const PlistValue& value = values()[key];
    switch (value.type()) {
    case PlistValue::Type::String:
    case PlistValue::Type::Integer:
    case PlistValue::Type::Real:
    case PlistValue::Type::Boolean:
        return value.asString();
    default:
        return fallback;
    }
}

bool StoredSettings::has(const std::string& key) {
    return values().find(key) != nullptr;
}

void StoredSettings::set(const std::string& key, PlistValue value) {
    values().set(key, std::move(value));
}

void StoredSettings::setBool(const std::string& key, bool value) {
    set(key, PlistValue::boolean(value));
}
void StoredSettings::setInt(const std::string& key, int value) {
    set(key, PlistValue::integer(value));
}
void StoredSettings::setFloat(const std::string& key, float value) {
    set(key, PlistValue::real(value));
}
void StoredSettings::setString(const std::string& key, const std::string& value) {
    set(key, PlistValue::string(value));
}

void StoredSettings::remove(const std::string& key) {
    values().erase(key);
}

bool StoredSettings::flush() {
    const PlistValue& current = values();
    std::string aside = Files::writeAside(m_loadedPath, PropertyList::write(current));
    if (aside.empty()) return false;
    if (m_crashBeforeRename) {
        m_crashBeforeRename = false;
        return false;
    }
    return Files::commitAside(aside, m_loadedPath);
}

void StoredSettings::restartForTesting() {
    m_loadedPath.clear();
    m_values = PlistValue();
    m_crashBeforeRename = false;
}

} // namespace engine
