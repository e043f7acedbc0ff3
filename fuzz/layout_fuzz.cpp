// Feeds arbitrary bytes to one of the four layout readers as its list file, then asks every
// getter the scenes ask (and a few beyond what the scenes hold). Nothing may crash, leak or
// trip the sanitizers, whatever the list holds. BRIMWELL_LAYOUT_READER picks the reader.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/Files.h"
#include "engine/Log.h"
#include "readers/HairSalonViewConfig.h"
#include "readers/SpaViewConfig.h"
#include "readers/gameConfigDressup2.h"
#include "readers/gameConfigMakeup.h"

namespace {

// Names the scenes ask for, and one no list has.
constexpr const char* kNames[] = {"CharacterBody",
                                  "CharacterPosition",
                                  "ClothPosition",
                                  "MainPanelPosition",
                                  "SubPanelPosition",
                                  "LeftEyeBallPosition",
                                  "Position",
                                  "PosX",
                                  "",
                                  "absent"};

void askHairSalon() {
    HairSalonViewConfig::Initialize();
    for (const char* name : kNames)
        HairSalonViewConfig::PositionOfObject(name);
    for (int i = -1; i <= HairSalonViewConfig::totalFrontHair(); ++i)
        HairSalonViewConfig::PositionOfFrontHair(i);
    for (int i = -1; i <= HairSalonViewConfig::totalBackHair(); ++i)
        HairSalonViewConfig::PositionOfBackHair(i);
}

void askSpa() {
    SpaViewConfig::Initialize();
    for (const char* name : kNames)
        SpaViewConfig::PositionOfObject(name);
    for (int i = 0; i <= SpaViewConfig::totalPimple() + 1; ++i)
        SpaViewConfig::PositionOfPimple(i);
    for (int i = 0; i <= SpaViewConfig::totalEyebrowhair() + 1; ++i)
        SpaViewConfig::PositionOfEyebrow(i);
}

// What the makeup and dress-up tables share; `more` asks what only one of them has.
template <class Table> void askCategories(void (*more)(int category)) {
    Table::Initialize();
    for (const char* name : kNames) {
        Table::getSubPanelPosition(name);
        Table::getCharacterObjectPosition(name);
    }
    for (int c = -1; c <= Table::getTotalObjectOfMainPanel(); ++c) {
        Table::getTotalObjectOfSubPanel(c);
        Table::getAtATimeVisibleObjectOfSubPanel(c);
        Table::getBigImagePositionOfSubPanel(c);
        Table::isNullAvailabel(c);
        more(c);
    }
}

void askMakeup() {
    askCategories<gameConfigMakeup>([](int) {});
    gameConfigMakeup::getAtATimeVisibleObjectOfMainPanel();
    gameConfigMakeup::getMainPanelPosition(gameConfigMakeup::kMainPanelPositionKey);
    for (const char* name : kNames)
        gameConfigMakeup::getMainPanelPosition(name);
}

void askDressup() {
    askCategories<gameConfigDressup2>([](int c) { gameConfigDressup2::getButtonPositionOfSubPanel(c); });
}

struct Reader {
    const char* fileName;
    void (*ask)();
};

constexpr Reader kReaders[] = {
    {"HairSalonConfig.plist", askHairSalon},
    {"SpaConfig.plist", askSpa},
    {"MakeUpConfig.plist", askMakeup},
    {"DressUpConfig.plist", askDressup},
};
constexpr const Reader& kReader = kReaders[BRIMWELL_LAYOUT_READER];

// A folder of this process's own for the list, the only search path; removed at exit.
class ListFolder {
  public:
    ListFolder()
        : m_path(std::filesystem::temp_directory_path() /
                 ("brimwell-layout-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_path);
        engine::Files::setSearchPaths({m_path.string()});
    }
    ~ListFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string fileFor(const char* name) const { return (m_path / name).string(); }

  private:
    std::filesystem::path m_path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture quiet; // damaged lists log and assert; keep the fuzzer's output readable
    {
        static const ListFolder folder;
        std::ofstream list(folder.fileFor(kReader.fileName), std::ios::binary | std::ios::trunc);
        list.write(reinterpret_cast<const char*>(data), std::streamsize(size));
        if (!list) {
            std::fprintf(stderr, "cannot write the list file\n");
            std::abort();
        }
    }
    kReader.ask();
    return 0;
}
