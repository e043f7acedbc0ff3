/*
 * Follows the title character's skeleton data from its files into the mydata table and back out
 * again. loadSkeletonCached takes an atlas name, looks for it in the stored settings and the
 * table, and either hands back the shared data or reads the files and records a new slot. The
 * settings outlive a launch while the table does not, so the tests compare both sides, along with
 * the log and the data the node shows. The fixture's launch is itself the first visit: a test body
 * starts with Character.atlas in slot 1, the next slot at 2 and the next record at 1001.
 */
#include "title/SkeletonCache.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Files.h"
#include "engine/StoredSettings.h"
#include "shell/GameGlobals.h"
#include "skeleton/SkeletonNode.h"
#include "title_fixture.h"

namespace title_test {
namespace {

constexpr const char* kAtlas = "Character.atlas";
// The logged line carries the atlas name, so a hit on another atlas does not match this text.
constexpr const char* kCacheHitLine = "Character.atlas Created From Cache Animations ";

class SkeletonCacheTest : public TitleTest {
  protected:
    // The title character's node in the running title screen.
    skeleton::SkeletonNode* character() const {
        // The predicate has already established the dynamic type, so a static_cast is enough here,
        // and a null result stays null.
        return static_cast<skeleton::SkeletonNode*>(findIf(
            [](const engine::Node& node) { return dynamic_cast<const skeleton::SkeletonNode*>(&node); }));
    }
    // Comparing this address with a table entry is how the tests tell shared data from data read
    // anew. The raw pointer keeps nothing alive; hold the shared_ptr as well when comparing across
    // a reload.
    const skeleton::SkeletonData* shownData() const {
        skeleton::SkeletonNode* node = character();
        return node ? node->skeleton().sharedData().get() : nullptr;
    }
    // Runs a new title scene in the same process, so mydata keeps its entries, unlike after
    // relaunch().
    void visitTitleAgain() { runScene(MainScreen::scene()); }

    // A folder in front of the search paths holding a copy of the title atlas under `atlasName`
    // (its page image beside it), so that an atlas not yet cached can be read.
    void provideAtlasCopy(const std::string& atlasName) {
        std::filesystem::path extra = std::filesystem::path(m_scratch.path()) / "extra";
        std::filesystem::create_directories(extra);
        // copy_file throws when the target exists, and the page image keeps one fixed name, so
        // this helper can run once per test.
        std::filesystem::copy_file(engine::Files::fullPathFor(kAtlas), extra / atlasName);
        std::filesystem::copy_file(engine::Files::fullPathFor("Character.png"), extra / "Character.png");
        engine::Files::addSearchPath(extra.string(), true);
    }

    // flag and slot belong to one atlas; nextSlot and nextRecord are counters shared by all
    // atlases.
    struct Bookkeeping {
        bool flag;
        int slot;
        int nextSlot;
        int nextRecord;
    };
    static Bookkeeping bookkeeping(const std::string& atlas) {
        engine::StoredSettings& settings = reloadedSettings();
        return {settings.getBool("SpineDataFlag_" + atlas), settings.getInt("SpineDataIndexNumber_" + atlas),
                settings.getInt("SpineIndex"), settings.getInt("SpineResetData")};
    }
};

TEST_F(SkeletonCacheTest, FirstVisitAfterLaunchReadsTheFilesIntoSlotOne) {
    ASSERT_NE(mydata[1], nullptr);
    EXPECT_EQ(shownData(), mydata[1].get());
    EXPECT_EQ(mydata[0], nullptr);
    EXPECT_EQ(mydata[2], nullptr);
    Bookkeeping stored = bookkeeping(kAtlas);
    EXPECT_TRUE(stored.flag);
    EXPECT_EQ(stored.slot, 1);
    EXPECT_EQ(stored.nextSlot, 2);
    EXPECT_EQ(stored.nextRecord, 1001);
    // The atlas name is stored under the record number that was current, 1000, and the counter
    // then moves on to 1001.
    EXPECT_EQ(reloadedSettings().getString("1000"), kAtlas);
    EXPECT_FALSE(logs().contains(kCacheHitLine));
    EXPECT_TRUE(character()->skeleton().hasData());
}

TEST_F(SkeletonCacheTest, SecondVisitTakesTheCachedDataAndLeavesTheCountersAlone) {
    // Holding the first data keeps its address occupied, so data read again could not turn up at
    // the same address and pass for it.
    std::shared_ptr<const skeleton::SkeletonData> first = mydata[1];
    visitTitleAgain();
    EXPECT_EQ(logs().count(kCacheHitLine), 1u);
    // Reading the files again would have made new data.
    EXPECT_EQ(shownData(), first.get());
    EXPECT_EQ(mydata[2], nullptr);
    Bookkeeping stored = bookkeeping(kAtlas);
    EXPECT_EQ(stored.slot, 1);
    EXPECT_EQ(stored.nextSlot, 2);
    EXPECT_EQ(stored.nextRecord, 1001);
}

TEST_F(SkeletonCacheTest, SecondVisitNeedsNoFiles) {
    // With the files gone from every search path, only the cache can build the character.
    engine::Files::setSearchPaths({m_scratch.path()});
    skeleton::LoadResult again = loadSkeletonCached("Character.json", kAtlas, 1);
    EXPECT_EQ(again.data, mydata[1]);
    EXPECT_TRUE(logs().contains(kCacheHitLine));
}

TEST_F(SkeletonCacheTest, RelaunchClearsTheFlagSoTheFilesAreReadAgainIntoSlotOne) {
    // The table is emptied by relaunch(), yet the settings from the first run are still on disk
    // when the second launch starts.
    std::shared_ptr<const skeleton::SkeletonData> previous = mydata[1]; // kept, so no address is reused
    relaunch();
    ASSERT_NE(mydata[1], nullptr);
    EXPECT_NE(mydata[1], previous);
    EXPECT_EQ(shownData(), mydata[1].get());
    EXPECT_FALSE(logs().contains(kCacheHitLine));
    Bookkeeping stored = bookkeeping(kAtlas);
    EXPECT_TRUE(stored.flag);
    EXPECT_EQ(stored.slot, 1);
    // The counters start over with the launch: had they carried on from the first run, this would
    // be 3 and the record 1002.
    EXPECT_EQ(stored.nextSlot, 2);
    EXPECT_EQ(stored.nextRecord, 1001);
}

TEST_F(SkeletonCacheTest, AnotherSkeletonFileWithACachedAtlasNameGetsTheCachedData) {
    // The lookup goes by atlas name alone. On a hit the skeleton file name plays no part, so two
    // skeletons that need different data must not share an atlas name.
    skeleton::LoadResult other = loadSkeletonCached("Somebody Else.json", kAtlas, 2);
    EXPECT_EQ(other.data, mydata[1]);
}

TEST_F(SkeletonCacheTest, AMissingFileIsLoggedAndNotCached) {
    // The second case needs an atlas that can be read, or it would stop at the atlas error and
    // never reach the skeleton file.
    provideAtlasCopy("Other.atlas");
    struct Case {
        const char* skeletonFile;
        const char* atlasFile;
        const char* logged;
    };
    const Case cases[] = {
        {"Character.json", "Missing.atlas", "Error reading atlas file."},
        {"Missing.json", "Other.atlas", "Error reading skeleton data file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atlasFile);
        // Clearing on each pass keeps the first case's message from answering for the second.
        logs().clear();
        skeleton::LoadResult result = loadSkeletonCached(c.skeletonFile, c.atlasFile, 1);
        EXPECT_EQ(result.data, nullptr);
        EXPECT_TRUE(logs().contains(c.logged));
        Bookkeeping stored = bookkeeping(c.atlasFile);
        EXPECT_FALSE(stored.flag);
        // A failed load uses up neither a slot nor a record number: both stay where the title
        // character left them.
        EXPECT_EQ(stored.nextSlot, 2);
        EXPECT_EQ(stored.nextRecord, 1001);
        EXPECT_EQ(mydata[2], nullptr);
    }
}

TEST_F(SkeletonCacheTest, ANodeWithoutItsFilesShowsNothing) {
    // The node is created even when loading fails, so callers get a pointer they can use and must
    // ask hasData() instead of testing for null.
    skeleton::SkeletonNode* node = createCachedSkeleton("Missing.json", "Missing.atlas", 1);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->hasData());
    EXPECT_FALSE(node->setAnimation(1, "Idle", true));
}

TEST_F(SkeletonCacheTest, ASecondAtlasTakesTheNextSlotAndRecord) {
    provideAtlasCopy("Other.atlas");
    skeleton::LoadResult other = loadSkeletonCached("Character.json", "Other.atlas", 1);
    ASSERT_NE(other.data, nullptr);
    EXPECT_EQ(mydata[2], other.data);
    Bookkeeping stored = bookkeeping("Other.atlas");
    EXPECT_TRUE(stored.flag);
    EXPECT_EQ(stored.slot, 2);
    EXPECT_EQ(stored.nextSlot, 3);
    EXPECT_EQ(stored.nextRecord, 1002);
    EXPECT_EQ(reloadedSettings().getString("1001"), "Other.atlas");
}

TEST_F(SkeletonCacheTest, ARecordOfAnEmptySlotReadsTheFilesAgain) {
    // A settings file that says "cached" for data this process never had.
    provideAtlasCopy("Other.atlas");
    engine::StoredSettings& settings = engine::StoredSettings::shared();
    settings.setBool("SpineDataFlag_Other.atlas", true);
    // Slot 7 is empty in this process, so the stored flag alone must not count as a hit. The
    // loader falls back to the files, takes the slot from SpineIndex, which is 2, and replaces the
    // stored 7 with it.
    settings.setInt("SpineDataIndexNumber_Other.atlas", 7);
    settings.flush();
    skeleton::LoadResult other = loadSkeletonCached("Character.json", "Other.atlas", 1);
    ASSERT_NE(other.data, nullptr);
    EXPECT_FALSE(logs().contains("Other.atlas Created From Cache Animations "));
    EXPECT_EQ(mydata[2], other.data);
    EXPECT_EQ(mydata[7], nullptr);
    EXPECT_EQ(bookkeeping("Other.atlas").slot, 2);
}

TEST_F(SkeletonCacheTest, AFullTableShowsTheSkeletonWithoutCachingIt) {
    provideAtlasCopy("Other.atlas");
    // A next slot equal to the table size means that no slot is left. The load still returns data,
    // but the flag and both counters stay untouched.
    engine::StoredSettings::shared().setInt("SpineIndex", kSkeletonCacheSlots);
    engine::StoredSettings::shared().flush();
    skeleton::LoadResult other = loadSkeletonCached("Character.json", "Other.atlas", 1);
    EXPECT_NE(other.data, nullptr);
    Bookkeeping stored = bookkeeping("Other.atlas");
    EXPECT_FALSE(stored.flag);
    EXPECT_EQ(stored.nextSlot, kSkeletonCacheSlots);
    EXPECT_EQ(stored.nextRecord, 1001);
}

} // namespace
} // namespace title_test
