// What the hair salon and spa readers share, run on both: named positions and two numbered
// families, which the hair list numbers from 0 and the spa list from 1.
#include "readers/HairSalonViewConfig.h"
#include "readers/SpaViewConfig.h"

#include "readers_fixture.h"

namespace {

using engine::Point;
using readers_test::family;

// Gives the typed tests one static interface over the hair salon reader. SpaList offers the same
// members, so a test body written against TypeParam compiles for both. In count and member, f is 0
// for the first name in kFamilies and anything else picks the second.
struct HairList {
    static constexpr const char* kFile = "HairSalonConfig.plist";
    static constexpr const char* kObject = "Character_Body";
    static constexpr const char* kFamilies[2] = {"FrontHair", "BackHair"};
    // Number of the first member; tests derive member numbers from it instead of writing 0 or 1,
    // so that they hold for both lists.
    static constexpr int kFirst = 0;
    // The most members the reader reports for each family, in the order of kFamilies. Both hair
    // families share one limit, while the spa families have a constant each.
    static constexpr int kRoom[2] = {HairSalonViewConfig::kMaxStrands, HairSalonViewConfig::kMaxStrands};
    static void load() { HairSalonViewConfig::Initialize(); }
    static Point object(const char* name) { return HairSalonViewConfig::PositionOfObject(name); }
    static int count(int f) {
        return f == 0 ? HairSalonViewConfig::totalFrontHair() : HairSalonViewConfig::totalBackHair();
    }
    static Point member(int f, int i) {
        return f == 0 ? HairSalonViewConfig::PositionOfFrontHair(i)
                      : HairSalonViewConfig::PositionOfBackHair(i);
    }
};

struct SpaList {
    static constexpr const char* kFile = "SpaConfig.plist";
    static constexpr const char* kObject = "CharacterBody";
    static constexpr const char* kFamilies[2] = {"Pimple", "EyebrowHair"};
    static constexpr int kFirst = 1;
    static constexpr int kRoom[2] = {SpaViewConfig::kMaxPimples, SpaViewConfig::kMaxEyebrowHairs};
    static void load() { SpaViewConfig::Initialize(); }
    static Point object(const char* name) { return SpaViewConfig::PositionOfObject(name); }
    static int count(int f) {
        return f == 0 ? SpaViewConfig::totalPimple() : SpaViewConfig::totalEyebrowhair();
    }
    static Point member(int f, int i) {
        return f == 0 ? SpaViewConfig::PositionOfPimple(i) : SpaViewConfig::PositionOfEyebrow(i);
    }
};

// The base class is the same for both lists, but the tests themselves are templates over this
// class, so they must reach inherited helpers through "this->".
template <class List> class PositionListTest : public readers_test::ReaderTest {
  protected:
    // Writes before loading, since the reader takes its data from the file when it is initialized.
    void load(const std::string& entries) {
        write(List::kFile, entries);
        List::load();
    }
    // The named object of every list written by these tests: x as a string, y as a real,
    // and one more object whose x is no number and whose y is missing.
    static std::string objects() {
        return std::string("<key>") + List::kObject +
               "</key><dict><key>PosX</key><string>384</string><key>PosY</key><real>500.5</real></dict>"
               "<key>Odd</key><dict><key>PosX</key><string>abc</string></dict>"
               "<key>Whole</key><dict><key>PosX</key><integer>380</integer><key>PosY</key><integer>412</"
               "integer></dict>";
    }
    // Both families with `n` members numbered from `first`.
    static std::string families(int first, int n) {
        // The bounds of family are inclusive, hence the minus one: first 1 and n 9 give members 1
        // to 9.
        return family(List::kFamilies[0], first, first + n - 1) +
               family(List::kFamilies[1], first, first + n - 1);
    }
};

using Lists = ::testing::Types<HairList, SpaList>;
TYPED_TEST_SUITE(PositionListTest, Lists);

TYPED_TEST(PositionListTest, ObjectsReadEveryNumberKindAsDecimalReals) {
    this->load(this->objects());
    // The y written as a real keeps its half; it is not cut to 500.
    EXPECT_EQ(TypeParam::object(TypeParam::kObject), Point(384, 500.5f));
    EXPECT_EQ(TypeParam::object("Whole"), Point(380, 412));
    // No number, no "PosY", no object at all: each absent coordinate reads 0.
    EXPECT_EQ(TypeParam::object("Odd"), Point(0, 0));
    EXPECT_EQ(TypeParam::object("Nowhere"), Point(0, 0));
}

TYPED_TEST(PositionListTest, MembersAreReadByTheDecimalTextOfTheirNumber) {
    const int first = TypeParam::kFirst;
    // Swaps 0 and 1, so each reader can be given a list numbered for the other.
    const int other = 1 - first; // the numbering of the other reader
    this->load(this->families(first, 9));
    for (int f = 0; f < 2; ++f) {
        SCOPED_TRACE(TypeParam::kFamilies[f]);
        EXPECT_EQ(TypeParam::count(f), 9);
        // Member i was written at (2 i, 500 + i), so the first stands at (0, 500) for hair and (2,
        // 501) for spa.
        EXPECT_EQ(TypeParam::member(f, first), Point(2 * first, 500 + first));
        EXPECT_EQ(TypeParam::member(f, first + 8), Point(2 * (first + 8), 508 + first));
        // One past the last member: the lookup gives zeros rather than repeating the last
        // position.
        EXPECT_EQ(TypeParam::member(f, first + 9), Point(0, 0));
    }
    // Numbered the other way, the count is the same but one end has no entry.
    this->load(this->families(other, 9));
    EXPECT_EQ(TypeParam::count(0), 9);
    // Hair is given members 1 to 9 and so lacks 0; spa is given 0 to 8 and so lacks 9.
    EXPECT_EQ(TypeParam::member(0, first == 0 ? 0 : 9), Point(0, 0));
}

TYPED_TEST(PositionListTest, CountsAreTheNumberOfPosXEntriesWhateverTheirKeys) {
    this->load(std::string("<key>") + TypeParam::kFamilies[0] + R"(</key><dict>
          <key>PosX</key><dict><key>a</key><real>1</real><key>b</key><real>2</real><key>07</key><real>3</real></dict>
          <key>PosY</key><dict><key>0</key><real>1</real></dict></dict>
        <key>)" +
               TypeParam::kFamilies[1] +
               "</key><dict><key>PosY</key><dict><key>1</key><real>1</real></dict></dict>");
    // The keys "a", "b" and "07" still count, though none is the plain decimal text of a member
    // number, and the single "PosY" entry does not lower the count. A count of 3 therefore does
    // not promise that three members can be looked up.
    EXPECT_EQ(TypeParam::count(0), 3);
    EXPECT_EQ(TypeParam::count(1), 0);               // no "PosX" dictionary: no members
    EXPECT_EQ(TypeParam::member(0, 7), Point(0, 0)); // "7" is not "07"
}

TYPED_TEST(PositionListTest, AMemberMissingFromPosYStandsAtYZero) {
    this->load(std::string("<key>") + TypeParam::kFamilies[0] + R"(</key><dict>
          <key>PosX</key><dict><key>1</key><real>10</real><key>2</key><real>20</real></dict>
          <key>PosY</key><dict><key>1</key><real>30</real></dict></dict>)");
    EXPECT_EQ(TypeParam::member(0, 2), Point(20, 0));
}

TYPED_TEST(PositionListTest, PositionsDoubleInADoubleSizedWindowAndStayInLandscape) {
    this->load(this->objects() + this->families(TypeParam::kFirst, 2));
    // The second member, 1 for hair and 2 for spa: its x is not zero, so a missing scale would
    // show.
    const int i = TypeParam::kFirst + 1;
    // Twice 768 by 1024 in both directions. The window changes after the load and the list is not
    // read again, so the scale must be applied at lookup: 384 becomes 768 and 500.5 becomes 1001.
    this->useWindow(1536, 2048);
    EXPECT_EQ(TypeParam::object(TypeParam::kObject), Point(768, 1001));
    EXPECT_EQ(TypeParam::member(0, i), Point(4.0f * i, 2.0f * (500 + i)));
    EXPECT_EQ(TypeParam::member(1, i), Point(4.0f * i, 2.0f * (500 + i)));
    // The width is a third larger than 768 here, yet positions come back as written, so the scale
    // cannot simply follow the width.
    this->useWindow(1024, 768);
    EXPECT_EQ(TypeParam::object(TypeParam::kObject), Point(384, 500.5f));
    EXPECT_EQ(TypeParam::member(1, i), Point(2.0f * i, 500.0f + i));
}

TYPED_TEST(PositionListTest, EveryInitializeReadsTheFileAgain) {
    this->load(this->objects() + this->families(TypeParam::kFirst, 9));
    // Taken before the reload, so the comparison below is against the answers of the first load.
    const Point object = TypeParam::object(TypeParam::kObject);
    const Point last = TypeParam::member(1, TypeParam::kFirst + 8);
    TypeParam::load(); // file unchanged: the same answers
    EXPECT_EQ(TypeParam::object(TypeParam::kObject), object);
    EXPECT_EQ(TypeParam::member(1, TypeParam::kFirst + 8), last);
    EXPECT_EQ(TypeParam::count(0), 9);
    this->load(this->families(TypeParam::kFirst, 3)); // changed: the next lookups see it
    EXPECT_EQ(TypeParam::count(0), 3);
    // The new list has no such object, so the position from the earlier load must be gone: a load
    // replaces the old data and does not merge with it.
    EXPECT_EQ(TypeParam::object(TypeParam::kObject), Point(0, 0));
}

TYPED_TEST(PositionListTest, MoreMembersThanTheSceneHoldsAreCappedWithOneLogLinePerLoad) {
    const int room = TypeParam::kRoom[0];
    // With inclusive bounds the first family gets three members more than fit, and the second gets
    // exactly as many as fit.
    this->load(
        family(TypeParam::kFamilies[0], TypeParam::kFirst, TypeParam::kFirst + room + 2) +
        family(TypeParam::kFamilies[1], TypeParam::kFirst, TypeParam::kFirst + TypeParam::kRoom[1] - 1));
    for (int load = 0; load < 2; ++load) {
        TypeParam::load();
        // Opened after the load, so the line expected below has to come from asking for the count.
        // Three requests give one line, and the second pass gives one again, so a new load must
        // re-arm the message.
        engine::LogCapture capture;
        for (int asked = 0; asked < 3; ++asked) {
            EXPECT_EQ(TypeParam::count(0), room);
            EXPECT_EQ(TypeParam::count(1), TypeParam::kRoom[1]); // exactly full: no line
        }
        // Asserted, because the next check indexes the first line and must not run on an empty
        // capture.
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].text, std::string(TypeParam::kFile) + ": " + TypeParam::kFamilies[0] +
                                               " / PosX entries is " + std::to_string(room + 3) +
                                               "; the scene holds " + std::to_string(room) + ", so " +
                                               std::to_string(room) + " are used");
    }
}

TYPED_TEST(PositionListTest, AMissingOrBrokenListGivesZerosAndOneLogLine) {
    // The missing case has to come first: the broken pass leaves its file in the scratch folder,
    // and no later step removes it.
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "broken" : "missing");
        // Written raw because the usual helper would add the closing tags; this text stops after a
        // key, with no value and its dictionary still open.
        if (broken) this->writeRaw(TypeParam::kFile, "<plist><dict><key>FrontHair</key>");
        engine::LogCapture capture;
        TypeParam::load();
        // Checked before any lookup, so the one line must come from the load itself, unlike the
        // line about too many members.
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(TypeParam::count(0), 0);
        EXPECT_EQ(TypeParam::count(1), 0);
        EXPECT_EQ(TypeParam::object(TypeParam::kObject), Point(0, 0));
        EXPECT_EQ(TypeParam::member(0, TypeParam::kFirst), Point(0, 0));
    }
}

} // namespace
