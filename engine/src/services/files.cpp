#include "engine/Files.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct FilesState {
    std::vector<std::string> searchPaths;
    std::string writablePath; // empty until first asked for or set
    bool writableCreated = false;
    bool writableFailureLogged = false;
};

FilesState& state() {
    static FilesState s;
    return s;
}

// Folders are stored with a trailing '/', so joining is plain concatenation and an empty
// folder means the working directory.
std::string asFolder(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(fs::path(path), error);
}

// `folder` made absolute from the working directory, as a folder; unchanged when that fails.
std::string absoluteFolder(const std::string& folder) {
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(folder), error);
    return error ? asFolder(folder) : asFolder(absolute.lexically_normal().string());
}

std::string defaultWritablePath() {
    if (const char* forced = std::getenv("BRIMWELL_WRITABLE"); forced && *forced) return asFolder(forced);
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        // NOTE: no home at all (some CI sandboxes); the working directory is the only safe guess.
        base = ".";
    }
    return asFolder(base) + "brimwell/";
}

} // namespace

void Files::setSearchPaths(std::vector<std::string> folders) {
    for (std::string& folder : folders)
        folder = asFolder(std::move(folder));
    state().searchPaths = std::move(folders);
}

void Files::addSearchPath(const std::string& folder, bool front) {
    auto& paths = state().searchPaths;
    std::string entry = asFolder(folder);
    if (front)
        paths.insert(paths.begin(), std::move(entry));
    else
        paths.push_back(std::move(entry));
}

const std::vector<std::string>& Files::searchPaths() {
    return state().searchPaths;
}

std::string Files::fullPathFor(const std::string& name) {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    const auto& paths = state().searchPaths;
    if (paths.empty()) return isRegularFile(name) ? name : std::string();
    for (const std::string& folder : paths) {
        std::string candidate = folder + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool Files::exists(const std::string& name) {
    return !fullPathFor(name).empty();
}

std::optional<std::vector<std::uint8_t>> Files::readBytes(const std::string& name) {
    std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    return readFileAt(path);
}

std::optional<std::vector<std::uint8_t>> Files::readFileAt(const std::string& path) {
    if (!isRegularFile(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("Files: cannot open %s", path.c_str());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        log("Files: read error in %s", path.c_str());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Files::readText(const std::string& name) {
    auto bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string Files::writablePath() {
    FilesState& s = state();
    if (s.writablePath.empty()) s.writablePath = absoluteFolder(defaultWritablePath());
    if (!s.writableCreated) {
        std::error_code error;
        fs::create_directories(fs::path(s.writablePath), error);
        if (!error) {
            s.writableCreated = true;
        } else if (!s.writableFailureLogged) {
            s.writableFailureLogged = true;
            log("Files: cannot create the writable folder %s: %s", s.writablePath.c_str(),
                error.message().c_str());
        }
    }
    return s.writablePath;
}

void Files::setWritablePath(const std::string& folder) {
    FilesState& s = state();
    // NOTE: made absolute now: files in it are opened by their own path, and a later change of
    // working directory must not move the player's settings.
    s.writablePath = folder.empty() ? std::string() : absoluteFolder(folder);
    s.writableCreated = false;
    s.writableFailureLogged = false;
}

namespace {

// Says why a file operation failed: into `error` when the caller wants it, else the log.
void failure(std::string* error, const char* what, const std::string& path, const std::string& reason) {
    std::string line = std::string("Files: ") + what + " " + path + ": " + reason;
    if (error)
        *error = line;
    else
        log("%s", line.c_str());
}

// Whether `path` may be replaced: nothing there yet, or a regular file. Whatever else stands
// there (a link, a device, a pipe, a folder) is left alone, so that a file name given by a
// script or a host can never redirect a write or swap a device for a file.
bool isReplaceable(const std::string& path, std::string* error) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) return true;
        failure(error, "cannot write", path, std::strerror(errno));
        return false;
    }
    if (S_ISREG(status.st_mode)) return true;
    failure(error, "will not replace", path, "it is not a regular file");
    return false;
}

} // namespace

std::string Files::writeAside(const std::string& path, std::string_view bytes, std::string* error) {
    // NOTE: one fixed name per target: the process has one writer per file, and a leftover
    // from a crash is simply overwritten by the next attempt.
    std::string aside = asidePathFor(path);
    if (!isReplaceable(path, error) || !isReplaceable(aside, error)) return {};
    // NOTE: no link is followed and no pipe waited on, should one appear after the checks.
    int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        failure(error, "cannot write", aside, std::strerror(errno));
        return {};
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        failure(error, "will not replace", aside, "it is not a regular file");
        ::close(fd);
        return {};
    }
    const char* cursor = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, cursor, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            failure(error, "cannot write", aside, std::strerror(errno));
            ::close(fd);
            ::unlink(aside.c_str());
            return {};
        }
        cursor += written;
        left -= static_cast<std::size_t>(written);
    }
    // The data must be on disk before the rename makes it the file, or a power cut could
    // leave an empty file under the real name.
    bool synced = ::fsync(fd) == 0;
    bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        failure(error, "cannot finish writing", aside, std::strerror(errno));
        ::unlink(aside.c_str());
        return {};
    }
    return aside;
}

bool Files::commitAside(const std::string& asidePath, const std::string& path, std::string* error) {
    // Checked again: something else may have taken the name since the aside was written.
    if (!isReplaceable(path, error)) {
        ::unlink(asidePath.c_str());
        return false;
    }
    if (std::rename(asidePath.c_str(), path.c_str()) != 0) {
        failure(error, "cannot replace", path, std::strerror(errno));
        ::unlink(asidePath.c_str());
        return false;
    }
    // The rename lives in the folder's own entries: until they reach the disk, a power cut can
    // bring the old file back.
    std::string folder = fs::path(path).parent_path().string();
    if (!syncFolder(folder.empty() ? "." : folder)) {
        failure(error, "cannot sync the folder of", path, std::strerror(errno));
        return false;
    }
    return true;
}

bool Files::syncFolder(const std::string& folder) {
    if (folderSyncHook()) folderSyncHook()(folder);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    return synced;
}

std::function<void(const std::string&)>& Files::folderSyncHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

bool Files::replaceFile(const std::string& path, std::string_view bytes, std::string* error) {
    std::string aside = writeAside(path, bytes, error);
    return !aside.empty() && commitAside(aside, path, error);
}

} // namespace engine
