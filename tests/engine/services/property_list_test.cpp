/*
 * Checks the property list reader, the values it builds and the writer that turns them back into
 * XML. Text goes through PropertyList::parse into a tree of PlistValue, which the tests walk by
 * key or position and read through typed conversions. Damaged structure yields None and one log
 * line, whereas an odd number costs only its own value and leaves the list standing. Later tests
 * edit large dictionaries, load files through the process-wide search paths, and write values out
 * to compare them with what is read back.
 */
#include "engine/PropertyList.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "harness/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

namespace engine {
namespace {

using harness::ScratchFolder;

// Wraps a body in the usual header and root element. Cases that need a wrong or missing root pass
// their text to the parser without it.
std::string plist(std::string_view body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           std::string(body) + "\n</plist>\n";
}

// Lists the keys in the order in which the dictionary keeps them, so comparing two results checks
// order as well as content.
std::vector<std::string> keysOf(const PlistValue& dictionary) {
    std::vector<std::string> keys;
    for (const PlistEntry& entry : dictionary.entries())
        keys.push_back(entry.key);
    return keys;
}

// The hair salon and spa lists: face parts by name, strand families keyed by decimal
// strand numbers, numbers written as strings, reals or integers.
TEST(PropertyListTest, ReadsTheFacePartAndStrandFamilyShape) {
    PlistValue root = PropertyList::parse(plist(R"(<dict>
    <key>Character_Body</key>
    <dict><key>PosX</key><string>384.5</string><key>PosY</key><real>512.25</real></dict>
    <key>FrontHair</key>
    <dict>
        <key>PosX</key>
        <dict><key>0</key><string>300</string><key>1</key><integer>310</integer><key>10</key><real>320.5</real><key>2</key><string></string></dict>
        <key>PosY</key>
        <dict><key>0</key><string>700</string><key>1</key><integer>-12</integer></dict>
    </dict>
</dict>)"),
                                          "hair");
    ASSERT_TRUE(root.isDictionary());
    EXPECT_EQ(keysOf(root), (std::vector<std::string>{"Character_Body", "FrontHair"}));

    const PlistValue& body = root["Character_Body"];
    EXPECT_DOUBLE_EQ(body["PosX"].asReal(), 384.5);
    // The text form is kept as the file has it, whichever element held the number.
    EXPECT_EQ(body["PosX"].asString(), "384.5");
    EXPECT_DOUBLE_EQ(body["PosY"].asReal(), 512.25);
    EXPECT_EQ(body["PosY"].asString(), "512.25");

    const PlistValue& xs = root["FrontHair"]["PosX"];
    ASSERT_EQ(xs.size(), 4u);
    // File order, not sorted order: "10" stays before "2".
    EXPECT_EQ(keysOf(xs), (std::vector<std::string>{"0", "1", "10", "2"}));
    EXPECT_DOUBLE_EQ(xs["0"].asReal(), 300.0);
    EXPECT_DOUBLE_EQ(xs["1"].asReal(), 310.0);
    EXPECT_DOUBLE_EQ(xs["10"].asReal(), 320.5);
    // An empty string element is present but holds no digits, and reads as 0.
    EXPECT_DOUBLE_EQ(xs["2"].asReal(), 0.0);
    EXPECT_DOUBLE_EQ(root["FrontHair"]["PosY"]["1"].asReal(), -12.0);
    // A missing step anywhere in a chain reads as None, and None as the fallback.
    EXPECT_TRUE(root["FrontHair"]["PosY"]["5"].isNone());
    EXPECT_TRUE(root["BackHair"]["PosX"]["0"].isNone());
    EXPECT_EQ(root["BackHair"]["PosX"].size(), 0u);
    EXPECT_DOUBLE_EQ(root["BackHair"]["PosX"]["0"].asReal(), 0.0);
}

// The makeup and dress-up lists: counts, flags, positions, and the strip key whose fifth
// byte is 0x10, written raw or as either character reference.
TEST(PropertyListTest, ReadsTheLayoutTableShapeWithTheControlByteKey) {
    // The length counts 4 letters, the control byte and 13 more letters. The escape ends after
    // \"10\" because P is not a hexadecimal digit.
    const std::string stripKey("Main\x10PanelPosition", 18);
    // XML 1.0 allows neither this raw byte nor a reference to it, so the reader has to be more
    // lenient than the standard; all three spellings must end in the same key.
    for (std::string_view spelling :
         {std::string_view("Main\x10PanelPosition"), std::string_view("Main&#16;PanelPosition"),
          std::string_view("Main&#x10;PanelPosition")}) {
        SCOPED_TRACE(std::string(spelling));
        PlistValue root = PropertyList::parse(plist(R"(<dict>
    <key>MainLabel</key>
    <dict>
        <key>TotalObject</key><integer>7</integer>
        <key>AtATimeVisible</key><integer>4</integer>
        <key>)" + std::string(spelling) + R"(</key>
        <dict><key>PositionX</key><integer>384</integer><key>PositionY</key><integer>120</integer></dict>
        <key>MainPanelPosition</key>
        <dict><key>PositionX</key><integer>1</integer><key>PositionY</key><integer>2</integer></dict>
    </dict>
    <key>SubLabel</key>
    <dict>
        <key>Labels</key>
        <dict>
            <key>Label0</key>
            <dict><key>TotalObject</key><integer>12</integer><key>isNullAvailabel</key><true/>
                  <key>Position</key><dict><key>PositionX</key><real>120.9</real><key>PositionY</key><string></string></dict></dict>
        </dict>
    </dict>
</dict>)"),
                                              "makeup");
        ASSERT_TRUE(root.isDictionary());
        const PlistValue& main = root["MainLabel"];
        EXPECT_EQ(main["TotalObject"].asInteger(), 7);
        EXPECT_EQ(main["AtATimeVisible"].asInteger(), 4);
        ASSERT_NE(main.find(stripKey), nullptr);
        // Third place, after TotalObject and AtATimeVisible: the odd key keeps its position in the
        // file as well.
        EXPECT_EQ(main.entries()[2].key, stripKey);
        EXPECT_EQ(main[stripKey]["PositionX"].asInteger(), 384);
        // The plain 17-letter key is another key.
        EXPECT_EQ(main["MainPanelPosition"]["PositionX"].asInteger(), 1);

        const PlistValue& label0 = root["SubLabel"]["Labels"]["Label0"];
        EXPECT_EQ(label0["TotalObject"].asInteger(), 12);
        EXPECT_TRUE(label0["isNullAvailabel"].asBoolean());
        EXPECT_EQ(label0["isNullAvailabel"].asString(), "true");
        // Reading a real as an integer drops the fraction instead of rounding: 120.9 gives 120.
        EXPECT_EQ(label0["Position"]["PositionX"].asInteger(), 120);
        EXPECT_EQ(label0["Position"]["PositionY"].asInteger(), 0);
        EXPECT_TRUE(root["SubLabel"]["Labels"]["Label1"].isNone());
    }
}

// One element with its expected type and the result of each conversion. The numbers and the flag
// are what comes back when the caller passes the fallbacks used in the loop below.
struct ScalarCase {
    const char* element;
    PlistValue::Type type;
    const char* text;
    std::int64_t integer;
    double real;
    bool boolean;
};

TEST(PropertyListTest, ScalarsAndTheirConversions) {
    // Strings are read as far as they look like a number, so \" 12.5px\" gives 12 and 12.5, and
    // \"abc\" gives 0. Values beyond 64 bits stop at the nearest limit, as 1e300 does at the
    // maximum. As flags, \"false\", \"0\" and the empty string are false here, while \"NO\" and
    // two blanks are true.
    const ScalarCase cases[] = {
        {"<string>42</string>", PlistValue::Type::String, "42", 42, 42.0, true},
        {"<string> 12.5px</string>", PlistValue::Type::String, " 12.5px", 12, 12.5, true},
        {"<string>abc</string>", PlistValue::Type::String, "abc", 0, 0.0, true},
        {"<string>NO</string>", PlistValue::Type::String, "NO", 0, 0.0, true},
        {"<string>false</string>", PlistValue::Type::String, "false", 0, 0.0, false},
        {"<string>0</string>", PlistValue::Type::String, "0", 0, 0.0, false},
        {"<string></string>", PlistValue::Type::String, "", 0, 0.0, false},
        {"<string/>", PlistValue::Type::String, "", 0, 0.0, false},
        {"<string>  </string>", PlistValue::Type::String, "  ", 0, 0.0, true},
        {"<string>a &amp; &lt;b&gt; <![CDATA[<c>]]></string>", PlistValue::Type::String, "a & <b> <c>", 0,
         0.0, true},
        {"<string>-99999999999999999999</string>", PlistValue::Type::String, "-99999999999999999999",
         std::numeric_limits<std::int64_t>::min(), -1e20, true},
        {"<integer> -17 </integer>", PlistValue::Type::Integer, "-17", -17, -17.0, true},
        {"<integer>+5</integer>", PlistValue::Type::Integer, "+5", 5, 5.0, true},
        {"<integer>0</integer>", PlistValue::Type::Integer, "0", 0, 0.0, false},
        {"<integer>9223372036854775807</integer>", PlistValue::Type::Integer, "9223372036854775807",
         std::numeric_limits<std::int64_t>::max(), 9223372036854775807.0, true},
        {"<real>120.9</real>", PlistValue::Type::Real, "120.9", 120, 120.9, true},
        {"<real>-0.5</real>", PlistValue::Type::Real, "-0.5", 0, -0.5, true},
        {"<real>1e300</real>", PlistValue::Type::Real, "1e300", std::numeric_limits<std::int64_t>::max(),
         1e300, true},
        {"<real>7</real>", PlistValue::Type::Real, "7", 7, 7.0, true},
        {"<true/>", PlistValue::Type::Boolean, "true", 1, 1.0, true},
        {"<false/>", PlistValue::Type::Boolean, "false", 0, 0.0, false},
        {"<date>2024-05-01T12:00:00Z</date>", PlistValue::Type::Date, "2024-05-01T12:00:00Z", -3, -3.0, true},
        {"<data>SGVs\n  bG8=</data>", PlistValue::Type::Data, "", -3, -3.0, true},
    };
    for (const ScalarCase& c : cases) {
        SCOPED_TRACE(c.element);
        PlistValue value = PropertyList::parse(plist(c.element), "scalar");
        EXPECT_EQ(value.type(), c.type);
        EXPECT_EQ(value.asString(), c.text);
        // The fallback -3 comes back only where the type has no number form, as for dates and
        // data. A string without digits gives 0 instead, so the two outcomes can be told apart.
        EXPECT_EQ(value.asInteger(-3), c.integer);
        EXPECT_DOUBLE_EQ(value.asReal(-3.0), c.real);
        // With true as the fallback, dates and data read as true; a false in the table is
        // therefore a real conversion.
        EXPECT_EQ(value.asBoolean(true), c.boolean);
    }
    PlistValue data = PropertyList::parse(plist("<data>SGVs\n  bG8=</data>"), "data");
    // The line break and blanks inside the base64 text are skipped. The bytes are reached through
    // asData only, as asString gives an empty text for this type.
    EXPECT_EQ(std::string(data.asData().begin(), data.asData().end()), "Hello");
}

TEST(PropertyListTest, ArraysAndRepeatedKeys) {
    PlistValue root = PropertyList::parse(plist("<dict><key>a</key><integer>1</integer><key>b</"
                                                "key><array><string>x</string><array/><dict/></array>"
                                                "<key>a</key><integer>2</integer></dict>"),
                                          "arrays");
    // A repeated key keeps its first place and takes the last value.
    EXPECT_EQ(keysOf(root), (std::vector<std::string>{"a", "b"}));
    // The second <key>a</key> overwrites the value in place, so the dictionary has two entries and
    // not three.
    EXPECT_EQ(root["a"].asInteger(), 2);
    const PlistValue& items = root["b"];
    ASSERT_TRUE(items.isArray());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items.at(0).asString(), "x");
    EXPECT_TRUE(items.at(1).isArray());
    EXPECT_TRUE(items.at(2).isDictionary());
    // One past the last item gives None, as a missing key does, and is no error.
    EXPECT_TRUE(items.at(3).isNone());
    // Positions work on dictionaries too: entry 1 is still \"b\", the array of three, because the
    // repeated key added no entry.
    EXPECT_EQ(root.at(1).size(), 3u);
}

struct GarbageCase {
    const char* what;
    // A std::string and not a plain pointer, because one of the cases carries a NUL byte in the
    // middle.
    std::string bytes;
    const char* reason; // part of the log line
};

// `drop` must not exceed the length. The subtraction is unsigned, so it would wrap to a huge count
// and substr would return the whole text uncut.
std::string truncate(std::string text, std::size_t drop) {
    return text.substr(0, text.size() - drop);
}

// Builds arrays within arrays: two levels give <array><array></array></array>, so the innermost
// one is empty.
std::string nested(int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "<array>";
        close += "</array>";
    }
    return plist(open + close);
}

TEST(PropertyListTest, RefusesGarbageWithOneLineAndNoResult) {
    // Dropping 20 bytes removes the 10 of the closing \"\\n</plist>\\n\", the </dict> and three
    // more, so the text ends inside </integer>. Explicit lengths keep the bytes after a NUL: 20
    // for the string element with one inside. The oversized case fills the whole limit with its
    // text alone, so the tags around it push it over.
    const GarbageCase cases[] = {
        {"empty", "", "empty"},
        {"blank", "  \n ", "empty"},
        {"truncated", truncate(plist("<dict><key>a</key><integer>1</integer></dict>"), 20), "malformed XML"},
        {"unbalanced", plist("<dict><key>a</key><string>x</dict></string>"), "malformed XML"},
        {"wrong root", "<dict><key>a</key><string>x</string></dict>", "not <plist>"},
        {"not XML", "\x89PNG\r\n\x1a\n\xff\xfe\x01garbage", "malformed XML"},
        {"binary plist", std::string("bplist00\xd1\x01\x02", 11), "binary property list"},
        {"NUL byte", plist(std::string("<string>a\0b</string>", 20)), "NUL byte"},
        {"no value", plist(""), "holds no value"},
        {"two values", plist("<string>a</string><string>b</string>"), "more than one value"},
        {"text in plist", plist("hello<string>a</string>"), "text inside <plist>"},
        {"text in dict", plist("<dict>oops<key>a</key><string>b</string></dict>"), "text inside <dict>"},
        {"key without value", plist("<dict><key>a</key></dict>"), "<key> without a value"},
        {"value without key", plist("<dict><string>a</string></dict>"), "without a <key>"},
        {"element in string", plist("<string>a<b/></string>"), "holds an element"},
        {"unknown element", plist("<number>1</number>"), "unknown element <number>"},
        {"bad data", plist("<data>**</data>"), "not base64"},
        {"too deep", nested(PropertyList::kMaxDepth + 1), "nested deeper than"},
        {"too large", plist("<string>" + std::string(PropertyList::kMaxBytes, 'x') + "</string>"),
         "larger than"},
    };
    for (const GarbageCase& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        PlistValue value = PropertyList::parse(c.bytes, "garbage.plist");
        EXPECT_TRUE(value.isNone());
        // Exactly one line is wanted: the reader stops at the first fault and does not report what
        // follows from it.
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].text.find("garbage.plist"), std::string::npos)
            << capture.lines()[0].text;
        EXPECT_NE(capture.lines()[0].text.find(c.reason), std::string::npos) << capture.lines()[0].text;
    }
}

// One number element that does not hold a proper number, with the text that must survive and the
// values read from that text.
struct OddNumber {
    const char* element;  // as the file has it
    const char* text;     // what asString keeps
    std::int64_t integer; // read by the layout readers' integer rule
    double real;          // and by their real rule
};

// One odd number costs that value only: the list around it is read, the element keeps its
// text for the layout readers' text rules, and one line names the file and the byte.
TEST(PropertyListTest, AnOddNumberIsKeptWithItsTextAndTheListStands) {
    // The leading part that can be read counts, so \"1.2.3\" gives 1 and 1.2, and \"12abc\" gives
    // 12. An empty element is kept as the text \"0\", and a number too large for 64 bits gives the
    // maximum.
    const OddNumber cases[] = {
        {"<integer>120.9</integer>", "120.9", 120, 120.9},
        {"<integer></integer>", "0", 0, 0},
        {"<integer/>", "0", 0, 0},
        {"<integer>abc</integer>", "abc", 0, 0},
        {"<integer> 12abc </integer>", "12abc", 12, 12},
        {"<integer>99999999999999999999</integer>", "99999999999999999999",
         std::numeric_limits<std::int64_t>::max(), 1e20},
        {"<real>12abc</real>", "12abc", 12, 12},
        {"<real>1.2.3</real>", "1.2.3", 1, 1.2},
        {"<real></real>", "0", 0, 0},
    };
    for (const OddNumber& c : cases) {
        SCOPED_TRACE(c.element);
        LogCapture capture;
        // The odd element stands between two good ones, so the checks on Before and After show
        // that reading went on past it.
        std::string list = plist("<dict><key>Before</key><integer>7</integer><key>Odd</key>" +
                                 std::string(c.element) + "<key>After</key><real>2.5</real></dict>");
        PlistValue root = PropertyList::parse(list, "layout.plist");
        ASSERT_TRUE(root.isDictionary());
        EXPECT_EQ(root["Before"].asInteger(), 7);
        EXPECT_EQ(root["After"].asReal(), 2.5);
        const PlistValue& odd = root["Odd"];
        EXPECT_EQ(odd.asString(), c.text);
        // The kept text is read once more as a string value: it must give the same integer as the
        // odd value does directly, as the check further down confirms.
        EXPECT_EQ(PlistValue::string(odd.asString()).asInteger(), c.integer);
        EXPECT_DOUBLE_EQ(PlistValue::string(odd.asString()).asReal(), c.real);
        EXPECT_EQ(odd.asInteger(), c.integer);
        ASSERT_EQ(capture.lines().size(), 1u);
        const std::string& line = capture.lines()[0].text;
        EXPECT_NE(line.find("layout.plist"), std::string::npos) << line;
        // The byte is where the odd element stands (its name, just after the '<').
        std::size_t at = line.find("at byte ");
        ASSERT_NE(at, std::string::npos) << line;
        // Skips the eight characters of \"at byte \" and reads the number behind them; stoul stops
        // at the first character that is not a digit.
        std::size_t byte = std::stoul(line.substr(at + 8));
        // find gives the offset of the '<' counted from 0 over the whole text, header included;
        // one more is the first letter of the element's name.
        EXPECT_EQ(byte, list.find(c.element) + 1) << line;
    }
}

// Dictionaries far larger than the game's keep their order, their first place for a repeated
// key, and their look-ups through every edit (the cost of building one is measured by bench_render).
TEST(PlistValueTest, LargeDictionariesKeepOrderAndLookUpsThroughEdits) {
    std::string body;
    for (int i = 0; i < 5000; ++i)
        body += "<key>k" + std::to_string(i) + "</key><integer>" + std::to_string(i) + "</integer>";
    body += "<key>k10</key><integer>-1</integer>"; // repeated: first place, last value
    PlistValue root = PropertyList::parse(plist("<dict>" + body + "</dict>"), "large");
    // The repeated k10 adds no entry, so 5001 pairs in the text make 5000 in the dictionary.
    ASSERT_EQ(root.size(), 5000u);
    EXPECT_EQ(root.entries()[10].key, "k10");
    EXPECT_EQ(root["k10"].asInteger(), -1);
    EXPECT_EQ(root["k4999"].asInteger(), 4999);
    // Erasing the first entry moves the others up by one place, so look-ups by key must follow the
    // shift; k4999, the last one, would show a stale position.
    EXPECT_TRUE(root.erase("k0"));
    EXPECT_FALSE(root.erase("k0"));
    EXPECT_EQ(root.entries()[0].key, "k1");
    EXPECT_EQ(root["k4999"].asInteger(), 4999);
    // A key that was erased counts as new when set again and goes to the end, not back to its old
    // place.
    root.set("k0", PlistValue::integer(0));
    EXPECT_EQ(root.entries().back().key, "k0");
    // The copy is independent: editing it must leave the original's k1 at 1, whatever is used
    // inside for look-ups.
    PlistValue copy = root;
    copy.set("k1", PlistValue::integer(100));
    EXPECT_EQ(copy["k1"].asInteger(), 100);
    EXPECT_EQ(root["k1"].asInteger(), 1);
    // Samples each seventh key across the whole range of the edited copy. k0 is among them and
    // reads the 0 that was set again after the erase.
    for (int i = 0; i < 5000; i += 7)
        EXPECT_EQ(copy["k" + std::to_string(i)].asInteger(), i == 1 ? 100 : i == 10 ? -1 : i) << i;
    // Shrunk below the size that keeps an index, it still finds everything.
    PlistValue small = PlistValue::dictionary();
    for (int i = 0; i < 20; ++i)
        small.set("s" + std::to_string(i), PlistValue::integer(i));
    // Erases s0 to s14 from the front, which leaves five entries, s15 to s19, each moved from its
    // first position.
    for (int i = 0; i < 15; ++i)
        small.erase("s" + std::to_string(i));
    EXPECT_EQ(small["s17"].asInteger(), 17);
    EXPECT_EQ(small.find("s3"), nullptr);
}

// Exactly the limit passes without a log line. Together with the refused case of one level more,
// this fixes the boundary from both sides.
TEST(PropertyListTest, NestingUpToTheLimitIsRead) {
    LogCapture capture;
    PlistValue value = PropertyList::parse(nested(PropertyList::kMaxDepth), "deep");
    EXPECT_TRUE(value.isArray());
    EXPECT_TRUE(capture.lines().empty());
}

TEST(PropertyListTest, ErrorsGoToTheCallerWhenAsked) {
    LogCapture capture;
    std::string error;
    // Given a place for the message, the reader fills it and logs nothing; without one, as in the
    // tests above, the message goes to the log.
    EXPECT_TRUE(PropertyList::parse("<plist>", "quiet", &error).isNone());
    EXPECT_NE(error.find("malformed XML"), std::string::npos);
    EXPECT_TRUE(capture.lines().empty());
}

class PropertyListFileTest : public ::testing::Test {
  protected:
    // Only the search paths outlive a test, so they are the one thing saved here and put back
    // afterwards.
    void SetUp() override { m_saved = Files::searchPaths(); }
    void TearDown() override { Files::setSearchPaths(m_saved); }
    ScratchFolder m_scratch;
    std::vector<std::string> m_saved;
};

TEST_F(PropertyListFileTest, LoadsByNameThroughTheSearchPaths) {
    m_scratch.write("res/Make Up's Config.plist", plist("<dict><key>k</key><integer>3</integer></dict>"));
    Files::setSearchPaths({m_scratch / "res"});
    // The same list is found by its bare name through the search folder and by its full path.
    EXPECT_EQ(PropertyList::loadFile("Make Up's Config.plist")["k"].asInteger(), 3);
    EXPECT_EQ(PropertyList::loadFile(m_scratch / "res/Make Up's Config.plist")["k"].asInteger(), 3);
}

TEST_F(PropertyListFileTest, MissingAndOversizedFilesGiveNothingAndOneLine) {
    // 10u << 20 is 10,485,760 characters of text before the tags are added, which is over the
    // limit on size.
    std::string big =
        m_scratch.write("big.plist", plist("<string>" + std::string(10u << 20, 'x') + "</string>"));
    m_scratch.write("broken.plist", "<plist><dict>");
    Files::setSearchPaths({m_scratch.path()});
    // Each text joins the file name to the reason. It is looked for anywhere in the line, so a
    // folder in front of the name does not matter.
    const std::pair<const char*, const char*> cases[] = {
        {"absent.plist", "absent.plist: not found"},
        {"big.plist", "big.plist: larger than"},
        {"broken.plist", "broken.plist: malformed XML"},
    };
    for (const auto& [name, line] : cases) {
        SCOPED_TRACE(name);
        LogCapture capture;
        EXPECT_TRUE(PropertyList::loadFile(name).isNone());
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].text.find(line), std::string::npos) << capture.lines()[0].text;
    }
}

TEST(PropertyListWriteTest, WhatIsWrittenReadsBackTheSame) {
    PlistValue root = PlistValue::dictionary();
    root.set(std::string("Main\x10PanelPosition", 18), PlistValue::integer(384));
    // Holds what XML would change or refuse if written plainly: markup characters, control bytes,
    // and a carriage return, which a parser turns into a line feed unless it is escaped. The last
    // two bytes are one UTF-8 letter.
    root.set("text", PlistValue::string("a & b < c > d\r\n\ttab \x01\x1f \xc3\xa9"));
    // Text made of blanks only is easily dropped by an XML reader as layout, so it gets a value of
    // its own.
    root.set("blank", PlistValue::string(" "));
    root.set("reals", PlistValue::array());
    // 0.1 has no exact binary form, so the writer must give enough digits to return the same
    // double. The infinities need a spelling that the reader knows.
    for (double r : {0.1, -2.5e-300, 1e300, std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
        root.find("reals")->append(PlistValue::real(r));
    // set returns the stored value by reference, so append edits the array inside root and not a
    // copy.
    root.set("extremes", PlistValue::array())
        .append(PlistValue::integer(std::numeric_limits<std::int64_t>::min()));
    root.set("flags", PlistValue::array()).append(PlistValue::boolean(false));
    root.set("when", PlistValue::date("2024-05-01T12:00:00Z"));
    root.set("bytes", PlistValue::data({0, 1, 2, 0xff, 0x10}));
    root.set("empty", PlistValue::dictionary());
    root.set("z-last", PlistValue::string("order kept"));

    LogCapture capture;
    PlistValue back = PropertyList::parse(PropertyList::write(root), "round trip");
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(back, root);
    // Order is checked on its own, so the test does not depend on whether == takes the order of
    // keys into account.
    EXPECT_EQ(keysOf(back), keysOf(root));

    // NaN never equals itself, so it would spoil the comparison of the two roots and is tested
    // apart from them.
    PlistValue nan = PropertyList::parse(PropertyList::write(PlistValue::real(std::nan(""))), "nan");
    EXPECT_TRUE(nan.isReal());
    EXPECT_TRUE(std::isnan(nan.asReal()));
}

TEST(PropertyListWriteTest, WritesFilesWholeOrNotAtAll) {
    ScratchFolder scratch;
    PlistValue root = PlistValue::dictionary();
    root.set("k", PlistValue::string("v"));
    ASSERT_TRUE(PropertyList::writeFile(root, scratch / "out.plist"));
    EXPECT_EQ(PropertyList::loadFile(scratch / "out.plist"), root);
    // After a good write no temporary file may be left beside the result.
    EXPECT_FALSE(std::filesystem::exists(scratch / "out.plist.tmp"));

    LogCapture capture;
    // The folder does not exist and is not created for the caller: the write fails with a single
    // line that names the path.
    EXPECT_FALSE(PropertyList::writeFile(root, scratch / "no-such-folder/out.plist"));
    EXPECT_EQ(capture.count("no-such-folder"), 1u);
}

TEST(PlistValueTest, EditingDictionariesKeepsOrder) {
    PlistValue dict = PlistValue::dictionary();
    dict.set("b", PlistValue::integer(1));
    dict.set("a", PlistValue::integer(2));
    // Setting a key that exists changes its value only; \"b\" stays in front of \"a\", with 3 in
    // place of 1.
    dict.set("b", PlistValue::integer(3));
    EXPECT_EQ(keysOf(dict), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(dict["b"].asInteger(), 3);
    EXPECT_TRUE(dict.erase("b"));
    EXPECT_FALSE(dict.erase("b"));
    EXPECT_EQ(keysOf(dict), (std::vector<std::string>{"a"}));
    // Lookups on non-dictionaries find nothing rather than failing.
    EXPECT_EQ(PlistValue::string("x").find("a"), nullptr);
    // A default value is None, and indexing it twice still gives None.
    EXPECT_TRUE(PlistValue()["a"]["b"].isNone());
}

} // namespace
} // namespace engine
