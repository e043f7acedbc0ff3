#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Finding resources by file name through an ordered list of search folders, and the
// writable folder where stored settings and saved pictures live. One per process.
class Files {
  public:
    // Replaces the search folders; each is tried in order. A name that is already an
    // absolute path is used as it is.
    static void setSearchPaths(std::vector<std::string> folders);
    // Adds one folder at the end (or in front).
    static void addSearchPath(const std::string& folder, bool front = false);
    // The search folders in order, each ending in '/'.
    static const std::vector<std::string>& searchPaths();

    // The full path of the first existing file called `name` in the search folders, or an
    // empty string when none has it. Names may hold blanks and apostrophes.
    static std::string fullPathFor(const std::string& name);
    // True when fullPathFor finds `name`.
    static bool exists(const std::string& name);
    // The bytes of the file found for `name`; nothing when missing or unreadable.
    static std::optional<std::vector<std::uint8_t>> readBytes(const std::string& name);
    // The same bytes as text.
    static std::optional<std::string> readText(const std::string& name);
    // The bytes of the file at `path` itself, never looked up in the search folders (files of
    // the writable folder); nothing when missing or unreadable.
    static std::optional<std::vector<std::uint8_t>> readFileAt(const std::string& path);

    // The writable folder, an absolute path ending in '/': the BRIMWELL_WRITABLE environment
    // setting, else the user's data folder ($XDG_DATA_HOME or ~/.local/share)/brimwell/, else
    // ./brimwell/. Created on first use. A relative folder is taken from the working directory
    // at the time it is set or first asked for.
    static std::string writablePath();
    // Points the writable folder elsewhere (runners' options, tests); an empty folder goes
    // back to the default above.
    static void setWritablePath(const std::string& folder);

    // Atomic replacement of a file, in two steps so that callers may stop between them:
    // writeAside puts `bytes` in a temporary file beside `path` (same folder, so the rename
    // cannot cross file systems) and returns its name, or an empty string (logged) on failure;
    // commitAside renames it over `path` and syncs the folder, so that the rename itself
    // survives a power cut. A crash in between leaves `path` untouched. Only a regular file,
    // or nothing, is ever replaced: a link, device, pipe or folder at `path` (or at its aside
    // name) is an error naming it, and is left as it was.
    // With `error`, a failure is described there instead of logged (for callers that log their
    // own one line).
    static std::string writeAside(const std::string& path, std::string_view bytes,
                                  std::string* error = nullptr);
    // The temporary name that writeAside uses for `path` (a leftover there is never the file).
    static std::string asidePathFor(const std::string& path) { return path + ".tmp"; }
    static bool commitAside(const std::string& asidePath, const std::string& path,
                            std::string* error = nullptr);
    // Makes the entries of `folder` (renames, new files) durable; false when that fails.
    static bool syncFolder(const std::string& folder);
    // Told of every folder syncFolder syncs, before it does; tests watch it (empty: nothing).
    static std::function<void(const std::string&)>& folderSyncHook();
    // Both steps at once.
    static bool replaceFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
};

} // namespace engine
