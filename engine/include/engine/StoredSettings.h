#pragma once

#include "engine/PropertyList.h"

#include <string>

namespace engine {

// The game's small key-value store (bool, int, float, string), one per process, kept as a
// property list in the writable folder. Values change in memory; flush writes them out.
//
//     StoredSettings& settings = StoredSettings::shared();
//     settings.setInt("MyMultiLanguageID", 19);
//     settings.flush();
class StoredSettings {
  public:
    static constexpr const char* kFileName = "settings.plist";

    // The settings, made on first use; the file is read at the first get or set.
    static StoredSettings& shared();

    // The stored value, or `fallback` when the key is absent. A value stored under another
    // type converts (an int read as a float, a number read as its text, ...).
    bool getBool(const std::string& key, bool fallback = false);
    int getInt(const std::string& key, int fallback = 0);
    float getFloat(const std::string& key, float fallback = 0.0f);
    std::string getString(const std::string& key, const std::string& fallback = {});
    // True when `key` holds a value of any type.
    bool has(const std::string& key);

    // Stores `value` under `key` in memory, replacing any value there; see flush.
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    // Forgets `key`; gets answer their fallback again.
    void remove(const std::string& key);

    // Replaces the file with what memory holds, atomically: written aside in the same
    // folder, then renamed over it. False (logged) when it could not be written.
    bool flush();

    // The file: the writable folder followed by kFileName.
    std::string filePath() const;

    // Forgets memory (flushed or not) and reads the file again, as a new process would.
    void restartForTesting();
    // Makes the next flush stop after writing aside, as a crash before the rename would.
    void crashBeforeNextRenameForTesting() { m_crashBeforeRename = true; }

  private:
    StoredSettings() = default;
    // Loads the file on first use, and again whenever the writable folder has moved.
    PlistValue& values();
    void load(const std::string& path);
    void set(const std::string& key, PlistValue value);

    PlistValue m_values;
    std::string m_loadedPath; // the file m_values came from; empty until loaded
    bool m_crashBeforeRename = false;
};

} // namespace engine
