#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

namespace harness {

// A fresh, empty folder under the system's temporary folder, removed with everything in it
// when the object goes. Header-only, so tests that run no director (services) can use it too.
//
//     ScratchFolder scratch;
//     std::string path = scratch.write("sub/list.plist", "<plist>...</plist>");
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brimwell-test-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data()))
            m_path = made;
        else
            ADD_FAILURE() << "ScratchFolder: cannot make a folder from " << pattern;
    }
    ~ScratchFolder() {
        // WARNING: only ever the folder made above; an empty path (mkdtemp failed) removes nothing.
        if (m_path.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder, without a trailing '/'.
    std::string path() const { return m_path.string(); }
    // The path of `name` inside the folder (nothing is created).
    std::string operator/(std::string_view name) const { return (m_path / name).string(); }

    // Writes `bytes` to `name` inside the folder (making subfolders) and returns its path.
    std::string write(std::string_view name, std::string_view bytes) const {
        std::filesystem::path file = m_path / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

  private:
    std::filesystem::path m_path;
};

} // namespace harness
