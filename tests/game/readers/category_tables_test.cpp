// What the makeup and dress-up readers share, run on both: their tables differ only in the
// names of two sections, the file name and where their assertions come from.
#include "readers/gameConfigDressup2.h"
#include "readers/gameConfigMakeup.h"

#include <gmock/gmock.h>

#include "readers_fixture.h"

namespace {

using engine::Point;
using ::testing::MatchesRegex;

// Describes one reader to the typed tests, which reach it as TypeParam: the reader class, its file
// and the names of its two differing sections. A further reader of the same shape would need
// another such struct and a place in Tables.
struct MakeupTable {
    using Reader = gameConfigMakeup;
    static constexpr const char* kFile = "MakeUpConfig.plist";
    static constexpr const char* kMain = "MainLabel";
    static constexpr const char* kColumn = "SubLabel";
    // A regular expression, not plain text: the escaped dot matches only a dot. It is joined into
    // the pattern in expectAssertion.
    static constexpr const char* kSource = "Classes/gameConfigMakeup\\.cpp";
};

struct DressupTable {
    using Reader = gameConfigDressup2;
    static constexpr const char* kFile = "DressUpConfig.plist";
    static constexpr const char* kMain = "MainPanel";
    static constexpr const char* kColumn = "SubPanel";
    static constexpr const char* kSource = "Classes/gameConfigDressup2\\.cpp";
};

// Both arguments are complete elements with their tags, so a caller also chooses the type:
// "<real>120.9</real>" or "<string>abc</string>".
std::string position(const char* x, const char* y) {
    return std::string("<dict><key>PositionX</key>") + x + "<key>PositionY</key>" + y + "</dict>";
}

// A main section counting `categories`, a character, a column and the categories 0..6 with
// one way each of writing "isNullAvailabel"; category 5 has no entry at all.
template <class Table>
std::string table(int categories = 7, const char* itemsOfLabel6 = "<integer>3</integer>") {
    std::string labels;
    // The index is the category. Entry 4 writes the key with an empty value, the null entry
    // belongs to the category that is left out, and the empty text of entry 6 leaves only the key
    // out.
    const char* flags[] = {"<string>NO</string>",
                           "<true/>",
                           "<string>0</string>",
                           "<string>false</string>",
                           "<string></string>",
                           nullptr,
                           ""};
    for (int c = 0; c < 7; ++c) {
        // Leaves a gap in the numbering, so that a missing entry can be tested with a present one
        // after it.
        if (c == 5) continue;
        // The pointer is tested before it is dereferenced, because the array holds a null.
        std::string flag = flags[c] && *flags[c] ? std::string("<key>isNullAvailabel</key>") + flags[c] : "";
        // The values follow from the number, so a wrong lookup shows. Category 3 gets 13 items, 4
        // visible at a time and a position of 120.9 and "603". Category 6 takes its item count
        // from the parameter.
        labels +=
            "<key>Label" + std::to_string(c) + "</key><dict>" + "<key>TotalObject</key>" +
            (c == 6 ? itemsOfLabel6 : "<integer>" + std::to_string(10 + c) + "</integer>") +
            "<key>AtATimeVisible</key><string>" + std::to_string(c + 1) + "</string>" +
            "<key>Position</key>" +
            position("<real>120.9</real>", ("<string>" + std::to_string(600 + c) + "</string>").c_str()) +
            flag + "</dict>";
    }
    // The category count is written independently of the labels, so a test can claim 60 categories
    // while the labels stay the same. The eye entries are deliberately odd: the left lacks
    // "PositionX" and the right is no position at all.
    return std::string("<key>") + Table::kMain + "</key><dict><key>TotalObject</key><integer>" +
           std::to_string(categories) + "</integer></dict>" +
           "<key>CharacterSetup</key><dict><key>CharacterPosition</key>" +
           position("<integer>384</integer>", "<string>450</string>") +
           "<key>LeftEyeBallPosition</key><dict><key>PositionY</key><integer>700</integer></dict>" +
           "<key>RightEyeBallPosition</key><string>not a position</string></dict>" + "<key>" +
           Table::kColumn + "</key><dict><key>SubPanelPosition</key>" +
           position("<integer>90</integer>", "<integer>500</integer>") + "<key>SubCloseButtonPosition</key>" +
           position("<string></string>", "<string>abc</string>") + "<key>Labels</key><dict>" + labels +
           "</dict></dict>";
}

// Runs each test once per table. The base class depends on the template parameter, so the tests
// must reach its members through this->.
template <class Table> class CategoryTableTest : public readers_test::ReaderTest {
  protected:
    using Reader = typename Table::Reader;
    // The readers keep their table in static state, so the list must be written before
    // Initialize() reads it; the getters then answer from this load.
    void load(const std::string& entries) {
        write(Table::kFile, entries);
        Reader::Initialize();
    }
    // The two lines of one assertion, from `function`.
    static void expectAssertion(const std::vector<engine::LogLine>& lines, const std::string& message,
                                const std::string& function) {
        // Fatal, so that the indexing below cannot run past the end. It leaves only this helper,
        // and the calling test goes on.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_FALSE(lines[0].android);
        EXPECT_EQ(lines[0].text, "Assert failed: " + message);
        EXPECT_TRUE(lines[1].android);
        EXPECT_EQ(lines[1].priority, engine::LogPriority::Error);
        // The line number is matched as any digits, so moving code within the reader's source does
        // not break the test.
        EXPECT_THAT(lines[1].text,
                    MatchesRegex(std::string(Table::kSource) + " function:" + function + " line:[0-9]+"));
    }
};

using Tables = ::testing::Types<MakeupTable, DressupTable>;
TYPED_TEST_SUITE(CategoryTableTest, Tables);

TYPED_TEST(CategoryTableTest, CountsAndPositionsComeFromTheirSections) {
    using Reader = typename TypeParam::Reader;
    this->load(table<TypeParam>());
    EXPECT_EQ(Reader::getTotalObjectOfMainPanel(), 7);
    EXPECT_EQ(Reader::getSubPanelPosition("SubPanelPosition"), Point(90, 500));
    EXPECT_EQ(Reader::getCharacterObjectPosition("CharacterPosition"), Point(384, 450));
    EXPECT_EQ(Reader::getTotalObjectOfSubPanel(0), 10);
    EXPECT_EQ(Reader::getTotalObjectOfSubPanel(6), 3);
    // The list holds the string "4" here, the category number plus one.
    EXPECT_EQ(Reader::getAtATimeVisibleObjectOfSubPanel(3), 4);
    // Integers through their text: the real 120.9 reads 120, the string "603" 603.
    EXPECT_EQ(Reader::getBigImagePositionOfSubPanel(3), Point(120, 603));
}

// The window is twice the design size, yet the answers equal those of the previous test. If the
// readers scaled as well, their users would scale twice.
TYPED_TEST(CategoryTableTest, PositionsStayInDesignUnitsWhateverTheWindow) {
    using Reader = typename TypeParam::Reader;
    this->load(table<TypeParam>());
    this->useWindow(1536, 2048); // each user scales for itself
    EXPECT_EQ(Reader::getSubPanelPosition("SubPanelPosition"), Point(90, 500));
    EXPECT_EQ(Reader::getCharacterObjectPosition("CharacterPosition"), Point(384, 450));
    EXPECT_EQ(Reader::getBigImagePositionOfSubPanel(3), Point(120, 603));
}

// Only the text decides, so "NO" counts as true: it is neither empty, "0" nor "false". A missing
// key or entry gives false.
TYPED_TEST(CategoryTableTest, FlagsAreFalseOnlyForEmptyZeroAndFalse) {
    using Reader = typename TypeParam::Reader;
    this->load(table<TypeParam>());
    // Label0 "NO", Label1 <true/>, Label2 "0", Label3 "false", Label4 "", Label5 no entry, Label6 no key.
    const bool expected[] = {true, true, false, false, false, false, false};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(Reader::isNullAvailabel(c), expected[c]) << "category " << c;
}

TYPED_TEST(CategoryTableTest, MissingStepsGiveTheirDefaultsSilently) {
    using Reader = typename TypeParam::Reader;
    this->load(table<TypeParam>());
    engine::LogCapture capture;
    // Inside a position that exists, an empty or non-numeric coordinate reads 0.
    EXPECT_EQ(Reader::getSubPanelPosition("SubCloseButtonPosition"), Point(0, 0));
    // A position that is absent altogether gives a far-off point, in contrast to the (0, 0) of one
    // that exists with unreadable coordinates.
    EXPECT_EQ(Reader::getSubPanelPosition("SubNextButtonPosition"), Point(10000, 10000));
    // A category without an entry offers nothing and draws its worn item out of sight.
    for (int c : {5, 7, 49, -1}) {
        // 5 is the gap in the table, 7 the first number past it, 49 the last one below the cap of
        // 50, and -1 lies below the range.
        SCOPED_TRACE(c);
        EXPECT_EQ(Reader::getTotalObjectOfSubPanel(c), 0);
        EXPECT_EQ(Reader::getAtATimeVisibleObjectOfSubPanel(c), 0);
        // This default differs from that of the other positions: y is 10000000, not 10000.
        EXPECT_EQ(Reader::getBigImagePositionOfSubPanel(c), Point(10000, 10000000));
        EXPECT_FALSE(Reader::isNullAvailabel(c));
    }
    EXPECT_EQ(capture.lines().size(), 0u);
}

// Character positions are the one lookup here that reports a missing entry. Each capture has its
// own scope, so its line count starts from zero.
TYPED_TEST(CategoryTableTest, MissingCharacterEntryAssertsAndGivesTheFarOffPoint) {
    using Reader = typename TypeParam::Reader;
    this->load(table<TypeParam>());
    {
        engine::LogCapture capture;
        EXPECT_EQ(Reader::getCharacterObjectPosition("ClothPosition"), Point(10000, 10000));
        // The blank at the end of the message belongs to the expected text, which is compared
        // exactly.
        this->expectAssertion(capture.lines(), "This type object (ClothPosition) not Exist in plist ",
                              "getCharacterObjectPosition");
    }
    {
        engine::LogCapture capture; // an entry that is no position counts as missing
        EXPECT_EQ(Reader::getCharacterObjectPosition("RightEyeBallPosition"), Point(10000, 10000));
        EXPECT_EQ(capture.lines().size(), 2u);
    }
    engine::LogCapture capture; // a position lacking "PositionX" is there: x reads 0, no assertion
    EXPECT_EQ(Reader::getCharacterObjectPosition("LeftEyeBallPosition"), Point(0, 700));
    EXPECT_EQ(capture.lines().size(), 0u);
}

// No list is written, so Initialize() fails. After that the getters stay silent, except the one
// for character positions, which asserts on each missing entry even without a table.
TYPED_TEST(CategoryTableTest, AMissingFileAssertsOnceAndEveryGetterGivesItsDefault) {
    using Reader = typename TypeParam::Reader;
    engine::LogCapture capture;
    Reader::Initialize();
    // The loader's own "not found" line, then the reader's assertion.
    ASSERT_EQ(capture.lines().size(), 3u);
    this->expectAssertion({capture.lines()[1], capture.lines()[2]}, "dictionary must be not nill",
                          "Initialize");
    // Removes the three lines of the load, so that the silence of the getters can be checked.
    capture.clear();
    EXPECT_EQ(Reader::getTotalObjectOfMainPanel(), 0);
    EXPECT_EQ(Reader::getSubPanelPosition("SubPanelPosition"), Point(10000, 10000));
    EXPECT_EQ(Reader::getTotalObjectOfSubPanel(0), 0);
    EXPECT_EQ(Reader::getAtATimeVisibleObjectOfSubPanel(0), 0);
    EXPECT_EQ(Reader::getBigImagePositionOfSubPanel(0), Point(10000, 10000000));
    EXPECT_FALSE(Reader::isNullAvailabel(0));
    EXPECT_EQ(capture.lines().size(), 0u);
    EXPECT_EQ(Reader::getCharacterObjectPosition("CharacterPosition"), Point(10000, 10000));
    this->expectAssertion(capture.lines(), "This type object (CharacterPosition) not Exist in plist ",
                          "getCharacterObjectPosition");
}

TYPED_TEST(CategoryTableTest, MalformedFileAssertsLikeAMissingOne) {
    using Reader = typename TypeParam::Reader;
    // A good table goes in first, so the zeros at the end prove that a failed reload drops the old
    // data.
    this->load(table<TypeParam>());
    // The dictionaries are never closed. As the file cannot be parsed, it does not matter that the
    // section name fits only one of the two tables.
    this->writeRaw(TypeParam::kFile, "<?xml version=\"1.0\"?><plist><dict><key>MainLabel</key><dict>");
    engine::LogCapture capture;
    Reader::Initialize();
    EXPECT_EQ(capture.count("Assert failed: dictionary must be not nill"), 1u);
    EXPECT_EQ(Reader::getTotalObjectOfMainPanel(), 0);
    EXPECT_EQ(Reader::getTotalObjectOfSubPanel(0), 0);
}

// The file parses but has neither the main section nor the column. The capture starts after the
// load, so it covers the getters alone.
TYPED_TEST(CategoryTableTest, AMissingSectionGivesDefaults) {
    using Reader = typename TypeParam::Reader;
    this->load("<key>CharacterSetup</key><dict/>");
    engine::LogCapture capture;
    EXPECT_EQ(Reader::getTotalObjectOfMainPanel(), 0);
    EXPECT_EQ(Reader::getSubPanelPosition("SubPanelPosition"), Point(10000, 10000));
    EXPECT_EQ(Reader::getTotalObjectOfSubPanel(0), 0);
    EXPECT_EQ(capture.lines().size(), 0u);
}

TYPED_TEST(CategoryTableTest, ReloadingGivesTheSameAnswers) {
    using Reader = typename TypeParam::Reader;
    this->load(table<TypeParam>());
    // Flattens the answers into one list of 45 numbers: the category count, five for each of the
    // categories 0 to 7, and two points. That includes the missing categories 5 and 7. The far-off
    // 10000000 is exact in a float, so comparing with == is sound.
    auto answers = [] {
        std::vector<float> all = {float(Reader::getTotalObjectOfMainPanel())};
        for (int c = 0; c < 8; ++c) {
            Point p = Reader::getBigImagePositionOfSubPanel(c);
            all.insert(all.end(), {float(Reader::getTotalObjectOfSubPanel(c)),
                                   float(Reader::getAtATimeVisibleObjectOfSubPanel(c)), p.x, p.y,
                                   float(Reader::isNullAvailabel(c))});
        }
        Point sub = Reader::getSubPanelPosition("SubPanelPosition");
        Point body = Reader::getCharacterObjectPosition("CharacterPosition");
        all.insert(all.end(), {sub.x, sub.y, body.x, body.y});
        return all;
    };
    const std::vector<float> first = answers();
    // Repeated loads would reveal a reader that adds to its old table instead of replacing it.
    for (int load = 0; load < 3; ++load) {
        Reader::Initialize(); // what every creation of the scene does
        EXPECT_EQ(answers(), first);
    }
}

TYPED_TEST(CategoryTableTest, MoreCategoriesThanTheChoiceArraysHoldAreCappedWithOneLogLine) {
    using Reader = typename TypeParam::Reader;
    this->load(table<TypeParam>(60));
    engine::LogCapture capture;
    // Start-up asks for the count again before clearing each element.
    int cleared = 0;
    // The condition calls the getter on each pass, 51 times for 50 elements, and still only one
    // line may be logged.
    for (int j = 0; j < Reader::getTotalObjectOfMainPanel(); ++j)
        ++cleared;
    EXPECT_EQ(cleared, Reader::kMaxCategories);
    // The literal ties the cap to a fixed number, so changing the constant alone fails the test.
    EXPECT_EQ(cleared, 50);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, std::string(TypeParam::kFile) + ": " + TypeParam::kMain +
                                           " / TotalObject is 60; the scene holds 50, so 50 are used");
}

// The first count of 1000 is cut to kMaxItems with a log line, and the repeated call is cut
// without another. A negative count such as -4 gives 0.
TYPED_TEST(CategoryTableTest, ItemCountsAreCappedAtWhatTheColumnHolds) {
    using Reader = typename TypeParam::Reader;
    this->load(table<TypeParam>(7, "<integer>1000</integer>"));
    engine::LogCapture capture;
    EXPECT_EQ(Reader::getTotalObjectOfSubPanel(6), Reader::kMaxItems);
    EXPECT_EQ(Reader::getTotalObjectOfSubPanel(6), Reader::kMaxItems);
    EXPECT_EQ(capture.lines().size(), 1u);
    this->load(table<TypeParam>(7, "<string>-4</string>"));
    EXPECT_EQ(Reader::getTotalObjectOfSubPanel(6), 0);
}

TYPED_TEST(CategoryTableTest, BeforeAnyLoadThereAreNoCategories) {
    using Reader = typename TypeParam::Reader;
    // A fresh process: this one may have loaded a table in an earlier test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test binary anew for the child, so its static tables start out
    // unloaded, where a plain fork would inherit this process's state. The child reports through
    // its exit code: 0 if both counts are zero, otherwise 1.
    EXPECT_EXIT(std::exit(Reader::getTotalObjectOfMainPanel() == 0 && Reader::getTotalObjectOfSubPanel(0) == 0
                              ? 0
                              : 1),
                ::testing::ExitedWithCode(0), "");
}

} // namespace
