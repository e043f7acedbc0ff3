/*
 * Checks how names become paths, how files are read whole, where the writable folder lies and how
 * a file is replaced on disk, using real files in a scratch folder. Most tests write files, set
 * the search paths and then ask Files for a path or for contents. Others change the working folder
 * or environment variables through small guard objects that put the old state back when they go
 * out of scope. The replacement tests watch the folder sync through a hook and place links, pipes
 * and folders where a file is to be written.
 */
#include "engine/Files.h"

#include "engine/Image.h"
#include "engine/PropertyList.h"

#include "harness/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace engine {
namespace {

using harness::ScratchFolder;

// Search paths and the writable folder are process-wide; every test leaves them as it found them.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override { m_savedPaths = Files::searchPaths(); }
    void TearDown() override {
        Files::setSearchPaths(m_savedPaths);
        // An empty path drops the chosen folder, so the next question works it out afresh from the
        // environment.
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
    // The first folder does not exist; the search passes over it and goes on to the next one.
    Files::setSearchPaths({m_scratch / "missing", m_scratch / "early", m_scratch / "late"});

    EXPECT_EQ(Files::fullPathFor("shared.png"), m_scratch / "early/shared.png");
    EXPECT_EQ(Files::fullPathFor("only-late.png"), m_scratch / "late/only-late.png");
    EXPECT_EQ(Files::fullPathFor("nowhere.png"), "");
    // Reading goes through the same search as fullPathFor, so it returns the contents of the copy
    // in the first folder that has one.
    EXPECT_EQ(Files::readText("shared.png"), "early");
}

TEST_F(FilesTest, AddingInFrontOrBehindAndReplacing) {
    m_scratch.write("a/x.plist", "a");
    m_scratch.write("b/x.plist", "b");
    Files::setSearchPaths({m_scratch / "a"});
    Files::addSearchPath(m_scratch / "b");
    EXPECT_EQ(Files::readText("x.plist"), "a");
    // With true the folder goes to the front, and b's copy now hides a's.
    Files::addSearchPath(m_scratch / "b/", true);
    EXPECT_EQ(Files::readText("x.plist"), "b");
    // The three entries are \"b/\", \"a\" and \"b\": the two spellings of one folder are both
    // kept, and the trailing slash stays as given.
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
        // Each file holds its own name, so reading the wrong file would show.
        m_scratch.write(name, name);
        EXPECT_TRUE(Files::exists(name));
        EXPECT_EQ(Files::readText(name), name);
    }
}

TEST_F(FilesTest, AbsoluteNamesAreUsedAsTheyStand) {
    std::string absolute = m_scratch.write("elsewhere/abs.txt", "abs");
    // The only search folder does not hold the file, so the absolute name must be found without
    // the search.
    Files::setSearchPaths({m_scratch / "nothing-here"});
    EXPECT_EQ(Files::fullPathFor(absolute), absolute);
    // An absolute name is still checked on disk: one that is not there gives an empty path, as a
    // missing relative name does.
    EXPECT_EQ(Files::fullPathFor(m_scratch / "elsewhere/none.txt"), "");
}

TEST_F(FilesTest, FoldersAndEmptyNamesAreNotFiles) {
    m_scratch.write("dir/inner.txt", "x");
    Files::setSearchPaths({m_scratch.path()});
    EXPECT_FALSE(Files::exists("dir"));
    EXPECT_FALSE(Files::exists(""));
    // A folder can be opened on some systems, so reading it must be refused outright rather than
    // give an empty file.
    EXPECT_FALSE(Files::readBytes("dir").has_value());
}

TEST_F(FilesTest, ReadBytesKeepsEveryByte) {
    // The length is passed because the first byte is NUL; without it the string would end there
    // and be empty. The carriage return and line feed show that no line-end translation takes
    // place.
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
    // The folder is worked out once and kept, so it has to be reset after the variables change for
    // them to be looked at.
    Files::setWritablePath("");
    // The forced folder wins over the user data folder and is used as it is, with only a closing
    // slash added. Asking for it also creates it.
    EXPECT_EQ(Files::writablePath(), forced + "/");
    EXPECT_TRUE(std::filesystem::is_directory(forced));

    ::unsetenv("BRIMWELL_WRITABLE");
    Files::setWritablePath("");
    // Below the user data folder a subfolder is added, unlike with the forced setting, and both
    // levels are created when absent.
    EXPECT_EQ(Files::writablePath(), xdg + "/brimwell/");
    EXPECT_TRUE(std::filesystem::is_directory(xdg + "/brimwell"));

    ::unsetenv("XDG_DATA_HOME");
    Files::setWritablePath(m_scratch / "chosen");
    EXPECT_EQ(Files::writablePath(), m_scratch / "chosen/");
    EXPECT_TRUE(std::filesystem::is_directory(m_scratch / "chosen"));
}

// Runs the test from `folder` and goes back to where it was afterwards.
class WorkingFolder {
  public:
    // The old folder is remembered in the initialiser, before the body changes it. `folder` must
    // already exist, as current_path throws otherwise.
    explicit WorkingFolder(const std::string& folder) : m_before(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(m_before); }

  private:
    std::filesystem::path m_before;
};

// An environment variable set (or unset, for null) for the test's length.
class Environment {
  public:
    Environment(const char* name, const char* value) : m_name(name) {
        // The value is copied into a string because the pointer from getenv may no longer hold
        // once the variable is changed.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~Environment() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* m_name;
    // Empty means that the variable was not set, which differs from set to an empty string: the
    // destructor unsets it in the first case and writes it back in the second.
    std::optional<std::string> m_old;
};

struct RelativeWritable {
    const char* name;
    const char* option;   // given to setWritablePath, or null
    const char* forced;   // BRIMWELL_WRITABLE, or null
    const char* expected; // below the working folder
};

// Takes the scratch folder and the clean-up from FilesTest and adds the parameter that TEST_P
// reads with GetParam.
class RelativeWritableFolder : public FilesTest, public ::testing::WithParamInterface<RelativeWritable> {};

// A relative folder is made absolute from the working folder when it is set (or first asked
// for), so that its files are opened by their own path and a later change of working folder
// does not move them.
TEST_P(RelativeWritableFolder, IsMadeAbsoluteOnceAndForAll) {
    const RelativeWritable& given = GetParam();
    std::string start = m_scratch / "start";
    std::filesystem::create_directories(start);
    std::filesystem::create_directories(m_scratch / "elsewhere");
    Environment forced("BRIMWELL_WRITABLE", given.forced);
    // Both home variables are removed so that the case with neither option nor setting has only
    // the working folder left to fall back on.
    Environment xdg("XDG_DATA_HOME", nullptr);
    Environment home("HOME", nullptr);
    // Declared after the environment guards, so it is undone first; the process is out of the
    // scratch folder before the fixture removes its members.
    WorkingFolder from(start);
    Files::setWritablePath(given.option ? given.option : "");
    // For \"./a/../w/\" this is start/w/ in the scratch folder: the dots are resolved by text, as
    // no folder \"a\" exists there.
    std::string expected = m_scratch / (std::string("start/") + given.expected);
    EXPECT_EQ(Files::writablePath(), expected);
    // The working folder moves after the first answer. A path kept in relative form would now
    // point below elsewhere instead of start.
    std::filesystem::current_path(m_scratch / "elsewhere");
    EXPECT_EQ(Files::writablePath(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
}

// The last argument names each case in the test report, such as
// IsMadeAbsoluteOnceAndForAll/OptionWithDots. GoogleTest wants these names unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Sources, RelativeWritableFolder,
                         ::testing::Values(RelativeWritable{"Option", "w", nullptr, "w/"},
                                           RelativeWritable{"OptionWithDots", "./a/../w/", nullptr, "w/"},
                                           RelativeWritable{"Environment", nullptr, "env/w", "env/w/"},
                                           RelativeWritable{"NoHomeAtAll", nullptr, nullptr, "brimwell/"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilesTest, ReadFileAtOpensThePathItselfNotTheSearchFolders) {
    m_scratch.write("assets/w/list.plist", "asset");
    m_scratch.write("w/list.plist", "mine");
    Files::setSearchPaths({m_scratch / "assets"});
    WorkingFolder from(m_scratch.path());
    // One relative name has two answers: readText finds it below the search folder, while
    // readFileAt opens it straight from the working folder.
    EXPECT_EQ(Files::readText("w/list.plist"), "asset");
    std::optional<std::vector<std::uint8_t>> bytes = Files::readFileAt("w/list.plist");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "mine");
    // The folder \"assets\" does exist in the working folder, but it is not a file and so gives no
    // bytes.
    EXPECT_FALSE(Files::readFileAt("assets"));
    EXPECT_FALSE(Files::readFileAt("w/none.plist"));
}

TEST_F(FilesTest, AListInARelativeSearchFolderIsRead) {
    m_scratch.write("assets/list.plist",
                    "<plist version=\"1.0\"><dict><key>count</key><integer>3</integer></dict></plist>");
    // The relative search folder is resolved against the working folder, so this must be in force
    // while the list is loaded.
    WorkingFolder from(m_scratch.path());
    Files::setSearchPaths({"assets"});
    PlistValue list = PropertyList::loadFile("list.plist");
    ASSERT_TRUE(list.isDictionary());
    EXPECT_EQ(list["count"].asInteger(), 3);
}

// A replacement is durable only once the folder's entry for the rename is on disk: the folder
// is synced after the rename, for every file replaced (settings, lists, pictures).
TEST_F(FilesTest, AReplacedFileHasItsFolderSyncedAfterTheRename) {
    std::string target = m_scratch / "sub/file.txt";
    std::filesystem::create_directories(m_scratch / "sub");
    std::vector<std::string> synced;
    // The hook reads the target at the moment of the sync, so the recorded text proves that the
    // rename had already happened. It holds `target` by reference, which lets the picture below be
    // watched by the same hook.
    Files::folderSyncHook() = [&](const std::string& folder) {
        std::ifstream in(target);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        synced.push_back(folder + " holds \"" + text + "\"");
    };
    EXPECT_TRUE(Files::replaceFile(target, "one"));
    EXPECT_TRUE(Files::replaceFile(target, "two"));
    target = m_scratch / "sub/picture.png"; // a saved picture goes the same way
    ASSERT_TRUE(Image(2, 2, {1, 2, 3, 255}).savePng(target, false));
    // The hook refers to locals of this test, so it must be cleared before they go; a later
    // replacement would otherwise call into dead variables.
    Files::folderSyncHook() = nullptr;
    ASSERT_EQ(synced.size(), 3u);
    EXPECT_EQ(synced[0], m_scratch / "sub holds \"one\"");
    EXPECT_EQ(synced[1], m_scratch / "sub holds \"two\"");
    // rfind with position 0 tests for a prefix: a PNG's exact bytes are not fixed here, only that
    // the file starts with its signature.
    EXPECT_EQ(synced[2].rfind(m_scratch / "sub holds \"\x89PNG", 0), 0u) << synced[2];
    EXPECT_FALSE(Files::syncFolder(m_scratch / "missing"));
}

// Whatever stands at a file's name that is not a regular file is left as it was, and the write
// fails naming it, for every writer (lists, pictures, the settings flush): a link is never
// followed nor replaced, a pipe never waited on, a device never swapped for a file.
TEST_F(FilesTest, OnlyARegularFileOrNothingIsEverReplaced) {
    namespace fs = std::filesystem;
    // Some of the links point at this file, so a change in its text would show that a writer had
    // followed one.
    std::string victim = m_scratch.write("victim.txt", "keep me");
    struct Case {
        const char* name;
        const char* at; // "target" or "aside": which of the two names holds the odd entry
        // Returns nothing because ASSERT_EQ, used by the pipe cases, can only stand in a function
        // without a result.
        std::function<void(const std::string&)> make;
        fs::file_type stays;
    };
    const Case cases[] = {
        {"a link to a file", "target", [&](const std::string& at) { fs::create_symlink(victim, at); },
         fs::file_type::symlink},
        {"a link to a device", "target", [](const std::string& at) { fs::create_symlink("/dev/null", at); },
         fs::file_type::symlink},
        {"a dangling link", "target",
         [&](const std::string& at) { fs::create_symlink(m_scratch / "nowhere.txt", at); },
         fs::file_type::symlink},
        {"a pipe", "target", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"a folder", "target", [](const std::string& at) { fs::create_directory(at); },
         fs::file_type::directory},
        {"a link at the aside name", "aside", [&](const std::string& at) { fs::create_symlink(victim, at); },
         fs::file_type::symlink},
        {"a pipe at the aside name", "aside",
         [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, fs::file_type::fifo},
    };
    // Both writers are brought to one signature, a path in and an error text out, so each odd
    // entry is tried with each of them.
    const std::vector<std::pair<const char*, std::function<bool(const std::string&, std::string&)>>> writers =
        {
            {"replaceFile", [](const std::string& path,
                               std::string& error) { return Files::replaceFile(path, "new", &error); }},
            {"savePng",
             [](const std::string& path, std::string& error) {
                 return Image(2, 2, {1, 2, 3, 255}).savePng(path, false, &error);
             }},
        };
    int index = 0;
    for (const Case& c : cases)
        for (const auto& [writer, write] : writers) {
            SCOPED_TRACE(std::string(c.name) + " through " + writer);
            // Each pair gets a fresh name, file0 to file13 for seven cases and two writers, so
            // nothing left by one pair affects the next.
            std::string target = m_scratch / ("file" + std::to_string(index++));
            // The aside name is a second path beside the target that a write needs; an odd entry
            // there must stop the write too.
            std::string odd = std::string(c.at) == "aside" ? Files::asidePathFor(target) : target;
            c.make(odd);
            std::string error;
            EXPECT_FALSE(write(target, error));
            // The message must name the path that is in the way, which in the aside cases is not
            // the one the caller passed.
            EXPECT_NE(error.find(odd), std::string::npos) << error;
            // symlink_status looks at the entry itself; status would follow a link and report the
            // type of what it points to.
            EXPECT_EQ(fs::symlink_status(odd).type(), c.stays);
            // Neither name may gain a file from the failed write: here the target, and in the
            // other cases the aside file.
            if (odd != target) EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
            if (odd == target) EXPECT_FALSE(fs::exists(fs::symlink_status(Files::asidePathFor(target))));
            std::ifstream in(victim);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                      "keep me");
        }
    // A regular file, and a new name, are written as ever.
    EXPECT_TRUE(Files::replaceFile(victim, "replaced"));
    EXPECT_TRUE(Files::replaceFile(m_scratch / "new.txt", "new"));
    // \"replaced\" has eight characters, as against seven in the old text, so the size shows that
    // the new contents are there.
    EXPECT_EQ(Files::readFileAt(victim)->size(), 8u);
}

} // namespace
} // namespace engine
