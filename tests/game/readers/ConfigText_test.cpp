/*
 * Pins down how text from property lists becomes numbers, flags, keys and positions, and what is
 * logged when the data is bad. The value rules share one table, so a text can be compared across
 * the real, integer and flag readings. The other tests cover scaling to the window, the two-line
 * assertion report, capped counts and lists that fail to load.
 */
#include "readers/ConfigText.h"

#include <cfloat>
#include <climits>

#include "readers_fixture.h"
#include "shell/GameGlobals.h"

namespace {

using engine::PlistValue;
using readers_test::ReaderTest;

// One leaf with its expected reading as a real, an integer and a flag. The rules differ: "1e2" is
// 100 as a real but 1 as an integer, which stops at the first non-digit, and "NO" is a true flag.
struct TextCase {
    PlistValue leaf;
    double real;
    int integer;
    bool flag;
};

// One table for the three text rules, so each row shows how one text reads in every reader.
const TextCase kTextCases[] = {
    {PlistValue::string("12.5"), 12.5, 12, true},
    {PlistValue::string("120.9"), 120.9, 120, true},
    {PlistValue::string("12.5px"), 12.5, 12, true},
    {PlistValue::string("  7"), 7, 7, true},
    {PlistValue::string("-3.25"), -3.25, -3, true},
    {PlistValue::string("+4"), 4, 4, true},
    {PlistValue::string(".5"), 0.5, 0, true},
    {PlistValue::string("1e2"), 100, 1, true},
    {PlistValue::string("2e"), 2, 2, true},
    {PlistValue::string(""), 0, 0, false},
    {PlistValue::string("0"), 0, 0, false},
    {PlistValue::string("false"), 0, 0, false},
    {PlistValue::string("NO"), 0, 0, true},
    {PlistValue::string("False"), 0, 0, true},
    {PlistValue::string("abc"), 0, 0, true},
    {PlistValue::string("0x10"), 0, 0, true},
    {PlistValue::string("inf"), 0, 0, true},
    {PlistValue::string("nan"), 0, 0, true},
    {PlistValue::string("1e400"), FLT_MAX, 1, true},
    {PlistValue::string("-1e400"), -FLT_MAX, -1, true},
    {PlistValue::string("1e-400"), 0, 1, true},
    {PlistValue::string("99999999999"), 99999999999.0, INT_MAX, true},
    {PlistValue::string("-99999999999"), -99999999999.0, INT_MIN, true},
    {PlistValue::real(120.9, "120.9"), 120.9, 120, true},
    {PlistValue::real(0.0, "0.0"), 0, 0, true}, // the text rule: only "0" itself is false
    {PlistValue::integer(42, "42"), 42, 42, true},
    {PlistValue::integer(0, "0"), 0, 0, false},
    {PlistValue::boolean(true), 0, 0, true},
    {PlistValue::boolean(false), 0, 0, false},
    {PlistValue(), 0, 0, false},
    {PlistValue::dictionary(), 0, 0, false},
};

TEST(ConfigTextTest, ValuesReadThroughTheirText) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE("text \"" + c.leaf.asString() + "\"");
        // decimalReal gives a float, so the expected double is narrowed before the comparison.
        EXPECT_FLOAT_EQ(ConfigText::decimalReal(c.leaf), static_cast<float>(c.real));
        // Values beyond the int range stop at INT_MAX or INT_MIN instead of wrapping.
        EXPECT_EQ(ConfigText::leadingInteger(c.leaf), c.integer);
        EXPECT_EQ(ConfigText::textFlag(c.leaf), c.flag);
    }
}

// A negative number keeps its sign, so -1 forms a key of its own and cannot land on another entry.
TEST(ConfigTextTest, DecimalKeysHaveNoLeadingZeros) {
    EXPECT_EQ(ConfigText::decimalKey(0), "0");
    EXPECT_EQ(ConfigText::decimalKey(161), "161");
    EXPECT_EQ(ConfigText::decimalKey(-1), "-1");
}

struct WindowCase {
    float width, height;
    engine::Point placed; // where the design point (100, 200) lands
};

// The rows fit one factor for both axes, the longer side over 1024. A window of 2048 by 1536 gives
// 2 and moves (100, 200) to (200, 400); 384 by 512 gives 0.5; the square 1024 gives 1.
TEST_F(ReaderTest, DesignPointsScaleWithTheWindow) {
    const WindowCase cases[] = {
        {768, 1024, {100, 200}},  {1536, 2048, {200, 400}}, {1024, 768, {100, 200}},
        {2048, 1536, {200, 400}}, {1024, 1024, {100, 200}}, {384, 512, {50, 100}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        useWindow(c.width, c.height);
        EXPECT_EQ(designPoint({100, 200}), c.placed);
    }
}

// Scaling by a zero window would collapse points onto (0, 0), so the factor has to be 1 here.
TEST_F(ReaderTest, WithoutAViewPointsStayInDesignUnits) {
    engine::Director::reset(); // no view: the director reports a zero window
    EXPECT_EQ(designPoint({100, 200}), engine::Point(100, 200));
}

TEST(ConfigTextTest, AssertionWritesTheEngineLineThenTheAndroidErrorLine) {
    engine::LogCapture capture;
    ConfigText::reportAssert("dictionary must be not nill", "/home/dev/game/Classes/gameConfigMakeup.cpp",
                             "Initialize", 17);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_FALSE(capture.lines()[0].android);
    EXPECT_EQ(capture.lines()[0].text, "Assert failed: dictionary must be not nill");
    EXPECT_TRUE(capture.lines()[1].android);
    EXPECT_EQ(capture.lines()[1].priority, engine::LogPriority::Error);
    // The path is cut to start at "Classes/", so the line does not depend on the folder the game
    // was built in.
    EXPECT_EQ(capture.lines()[1].text, "Classes/gameConfigMakeup.cpp function:Initialize line:17");
}

// CountCap remembers what it has reported. The fitting 7 logs nothing, the first 60 becomes 50
// with a line, the second 60 is capped silently, and -3 under another entry becomes 0 with its own
// line.
TEST(ConfigTextTest, CountsOutsideTheirRoomAreCappedAndLoggedOnce) {
    engine::LogCapture capture;
    ConfigText::CountCap caps;
    EXPECT_EQ(caps.cap(7, 50, "MakeUpConfig.plist", "MainLabel / TotalObject"), 7);
    EXPECT_EQ(capture.lines().size(), 0u);
    EXPECT_EQ(caps.cap(60, 50, "MakeUpConfig.plist", "MainLabel / TotalObject"), 50);
    EXPECT_EQ(caps.cap(60, 50, "MakeUpConfig.plist", "MainLabel / TotalObject"), 50);
    EXPECT_EQ(caps.cap(-3, 50, "MakeUpConfig.plist", "Label0 / TotalObject"), 0);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].text,
              "MakeUpConfig.plist: MainLabel / TotalObject is 60; the scene holds 50, so 50 are used");
    // Forgetting the earlier reports makes the same excess log again, which brings the total to
    // three.
    caps.reset();
    EXPECT_EQ(caps.cap(60, 50, "MakeUpConfig.plist", "MainLabel / TotalObject"), 50);
    EXPECT_EQ(capture.lines().size(), 3u);
}

struct BrokenList {
    const char* what;
    std::string bytes;
};

// Text that is not XML, a file cut short, a root that is not a dictionary and an empty file end
// alike: not loaded, a count of 0, positions at (0, 0) and a single log line.
TEST_F(ReaderTest, BrokenListsReadAsEmptyWithOneLogLine) {
    const BrokenList cases[] = {
        {"not XML", "this is not a property list"},
        {"cut short", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Pimple</key><dict>"},
        {"array root",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>x</string></array></plist>"},
        {"empty file", ""},
    };
    for (const BrokenList& c : cases) {
        SCOPED_TRACE(c.what);
        writeRaw("Broken.plist", c.bytes);
        // Made anew for each case, so the count of one line covers this load alone.
        engine::LogCapture capture;
        ConfigText::DesignPositionList list("Broken.plist");
        list.load();
        EXPECT_FALSE(list.isLoaded());
        EXPECT_EQ(list.familyCount("Pimple", 9), 0);
        EXPECT_EQ(list.positionOf("CharacterBody"), engine::Point(0, 0));
        EXPECT_EQ(capture.lines().size(), 1u);
    }
}

} // namespace
