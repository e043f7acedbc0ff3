/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions. A table of named cases drives
 * fromUtf8 through valid and malformed bytes, and separate tests cover toUtf8 and the round trip.
 */
#include "utf16.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

namespace {

using host::utf16::fromUtf8;
using host::utf16::toUtf8;

struct Utf8Case {
    const char* what;
    std::string utf8;
    std::u16string units;
};

// GoogleTest finds this overload by argument lookup and prints a failing case by its label instead
// of dumping its members.
void PrintTo(const Utf8Case& c, std::ostream* out) {
    *out << c.what;
}

class Utf8ToUtf16 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16, DecodesOrReplaces) {
    EXPECT_EQ(fromUtf8(GetParam().utf8), GetParam().units);
}

// Malformed input is replaced byte by byte, not once per sequence: the cut-off pair E6 97 gives
// two U+FFFD, and the encoded surrogate ED A0 80 gives three.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToUtf16,
    ::testing::Values(Utf8Case{"ascii", "Image_Save.png", u"Image_Save.png"},
                      Utf8Case{"two and three bytes", "\xC3\xA9\xE6\x97\xA5", u"\u00E9\u65E5"},
                      Utf8Case{"four bytes become a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
                      Utf8Case{"embedded nul kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                      Utf8Case{"stray continuation", "a\x80z", u"a\uFFFDz"},
                      Utf8Case{"truncated at the end", "a\xE6\x97", u"a\uFFFD\uFFFD"},
                      Utf8Case{"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      Utf8Case{"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"never a lead byte", "\xFF", u"\uFFFD"}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores, so "two and three bytes"
        // becomes two_and_three_bytes. Labels must still differ after this replacement.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(Utf16ToUtf8, PairsJoinAndLoneSurrogatesAreReplaced) {
    EXPECT_EQ(toUtf8(u"fr"), "fr");
    EXPECT_EQ(toUtf8(u"\u00E9\u65E5\xD83D\xDE00"), "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80");
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one.
    EXPECT_EQ(toUtf8(std::u16string(u"a\xD83D"
                                    u"b")),
              "a\xEF\xBF\xBD"
              "b");
    // The halves are in the wrong order, low before high, so they must not join into one
    // character.
    EXPECT_EQ(toUtf8(std::u16string(u"\xDE00\xD83D")), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf16ToUtf8, EveryValidTextSurvivesTheRoundTrip) {
    // The last character before the space, F4 8F BF BF, is U+10FFFF, the highest code point there
    // is.
    const std::string text = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF z";
    EXPECT_EQ(toUtf8(fromUtf8(text)), text);
}

} // namespace
