#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace engine::testing {

// A fresh, empty folder under the system's temporary folder, removed with everything in
// it when the object goes.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brimwell-services-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        m_path = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder, without a trailing '/'.
    std::string path() const { return m_path.string(); }
    std::string operator/(std::string_view name) const { return (m_path / name).string(); }

    // Writes `bytes` to `name` inside the folder (creating subfolders) and returns its path.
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

} // namespace engine::testing
