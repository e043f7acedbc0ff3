#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "scratch_folder.h"

namespace readers_test {

// Wraps dictionary entries (XML) into a property list whose root is a dictionary.
inline std::string plist(std::string_view rootEntries) {
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>)") +
           std::string(rootEntries) + "</dict></plist>\n";
}

// A family of a position list: root key `name` holding "PosX" and "PosY" dictionaries with
// one entry per member, keyed "%d" from `first` to `last`; member i stands at (2 i, 500 + i),
// x written as a real and y as a string.
inline std::string family(const char* name, int first, int last) {
    std::string xs, ys;
    for (int i = first; i <= last; ++i) {
        xs += "<key>" + std::to_string(i) + "</key><real>" + std::to_string(i * 2) + "</real>";
        ys += "<key>" + std::to_string(i) + "</key><string>" + std::to_string(500 + i) + "</string>";
    }
    return std::string("<key>") + name + "</key><dict><key>PosX</key><dict>" + xs +
           "</dict><key>PosY</key><dict>" + ys + "</dict></dict>";
}

// Every test reads lists from a scratch folder that alone is on the search path, and runs
// in a window of its choosing (768 x 1024 unless it says otherwise).
class ReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_savedPaths = engine::Files::searchPaths();
        engine::Files::setSearchPaths({m_scratch.path()});
        useWindow(768, 1024);
    }
    void TearDown() override {
        engine::Files::setSearchPaths(m_savedPaths);
        engine::Director::reset();
    }

    void write(std::string_view fileName, std::string_view rootEntries) {
        m_scratch.write(fileName, plist(rootEntries));
    }
    void writeRaw(std::string_view fileName, std::string_view bytes) { m_scratch.write(fileName, bytes); }

    static void useWindow(float width, float height) {
        engine::Director::instance().setGLView(
            engine::GLView::create("readers", engine::Size(width, height)));
    }

    // The folder of the generated assets, or empty when the build has not made them.
    static std::string shippedAssets() {
        const char* folder = std::getenv("BRIMWELL_ASSETS");
        return folder ? folder : "";
    }
    // Puts the shipped assets on the search path. False (and the test is skipped) when the
    // test runs outside CTest, without BRIMWELL_ASSETS; a pack that lacks `fileName` fails.
    bool useShipped(const std::string& fileName) {
        std::string folder = shippedAssets();
        if (folder.empty()) return false;
        if (!std::filesystem::exists(std::filesystem::path(folder) / fileName)) {
            ADD_FAILURE() << "the asset pack in " << folder << " has no " << fileName;
            return false;
        }
        engine::Files::setSearchPaths({folder});
        return true;
    }

    engine::testing::ScratchFolder m_scratch;

  private:
    std::vector<std::string> m_savedPaths;
};

} // namespace readers_test
