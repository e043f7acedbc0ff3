#include "engine/Files.h"

#include "harness/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

using harness::ScratchFolder;

// Search paths and the writable folder are process-wide; every test leaves them as it found them.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override { m_savedPaths = Files::searchPaths(); }
    void TearDown() override {
        Files::setSearchPaths(m_savedPaths);
        Files::setWritablePath("");
    }
    ScratchFolder m_scratch;

  private:
    std::vector<std::string> m_savedPaths;
};

TEST_F(FilesTest, FirstSearchFolderHoldingTheNameWins) {
    m_scratch.write("late/shared.png", "late");
    m_scratch.write("early/shared.png", "early");
    m_scratch.write("late/only-late.png", "x");
    Files::setSearchPaths({m_scratch / "missing", m_scratch / "early", m_scratch / "late"});

    EXPECT_EQ(Files::fullPathFor("shared.png"), m_scratch / "early/shared.png");
    EXPECT_EQ(Files::fullPathFor("only-late.png"), m_scratch / "late/only-late.png");
    EXPECT_EQ(Files::fullPathFor("nowhere.png"), "");
    EXPECT_EQ(Files::readText("shared.png"), "early");
}

TEST_F(FilesTest, AddingInFrontOrBehindAndReplacing) {
    m_scratch.write("a/x.plist", "a");
    m_scratch.write("b/x.plist", "b");
    Files::setSearchPaths({m_scratch / "a"});
    Files::addSearchPath(m_scratch / "b");
    EXPECT_EQ(Files::readText("x.plist"), "a");
    Files::addSearchPath(m_scratch / "b/", true);
    EXPECT_EQ(Files::readText("x.plist"), "b");
    ASSERT_EQ(Files::searchPaths().size(), 3u);
    EXPECT_EQ(Files::searchPaths().front(), m_scratch / "b/");

    // Replacing leaves the one folder only: what an expansion folder report does.
    Files::setSearchPaths({m_scratch / "a"});
    ASSERT_EQ(Files::searchPaths().size(), 1u);
    EXPECT_EQ(Files::readText("x.plist"), "a");
}

TEST_F(FilesTest, NamesWithBlanksApostrophesAndSubfolders) {
    const char* names[] = {"Other button.mp3", "Girl's Hair 2.png", "sub folder/It's here.plist"};
    Files::setSearchPaths({m_scratch.path()});
    for (const char* name : names) {
        SCOPED_TRACE(name);
        m_scratch.write(name, name);
        EXPECT_TRUE(Files::exists(name));
        EXPECT_EQ(Files::readText(name), name);
    }
}

TEST_F(FilesTest, AbsoluteNamesAreUsedAsTheyStand) {
    std::string absolute = m_scratch.write("elsewhere/abs.txt", "abs");
    Files::setSearchPaths({m_scratch / "nothing-here"});
    EXPECT_EQ(Files::fullPathFor(absolute), absolute);
    EXPECT_EQ(Files::fullPathFor(m_scratch / "elsewhere/none.txt"), "");
}

TEST_F(FilesTest, FoldersAndEmptyNamesAreNotFiles) {
    m_scratch.write("dir/inner.txt", "x");
    Files::setSearchPaths({m_scratch.path()});
    EXPECT_FALSE(Files::exists("dir"));
    EXPECT_FALSE(Files::exists(""));
    EXPECT_FALSE(Files::readBytes("dir").has_value());
}

TEST_F(FilesTest, ReadBytesKeepsEveryByte) {
    std::string bytes("\x00\x10\xff\r\n", 5);
    m_scratch.write("raw.bin", bytes);
    Files::setSearchPaths({m_scratch.path()});
    auto read = Files::readBytes("raw.bin");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(std::string(read->begin(), read->end()), bytes);
    EXPECT_FALSE(Files::readBytes("missing.bin").has_value());
}

TEST_F(FilesTest, WritableFolderComesFromTheSettingThenTheUserDataFolder) {
    std::string forced = m_scratch / "forced";
    std::string xdg = m_scratch / "xdg";
    ::setenv("BRIMWELL_WRITABLE", forced.c_str(), 1);
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    Files::setWritablePath("");
    EXPECT_EQ(Files::writablePath(), forced + "/");
    EXPECT_TRUE(std::filesystem::is_directory(forced));

    ::unsetenv("BRIMWELL_WRITABLE");
    Files::setWritablePath("");
    EXPECT_EQ(Files::writablePath(), xdg + "/brimwell/");
    EXPECT_TRUE(std::filesystem::is_directory(xdg + "/brimwell"));

    ::unsetenv("XDG_DATA_HOME");
    Files::setWritablePath(m_scratch / "chosen");
    EXPECT_EQ(Files::writablePath(), m_scratch / "chosen/");
    EXPECT_TRUE(std::filesystem::is_directory(m_scratch / "chosen"));
}

} // namespace
} // namespace engine
