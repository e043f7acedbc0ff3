/*
 * Loads skeletons from real files on disk and checks both the good result and the errors. The
 * fixture makes a scratch folder the only search path, so the names given to loadSkeletonData
 * resolve there. One test loads an intact atlas, page and skeleton from a subfolder; the other
 * damages one file per case and compares the error text.
 */
#include "skeleton/SkeletonLoader.h"

#include "engine/Files.h"
#include "fixtures.h"
#include "harness/ScratchFolder.h"
#include "skeleton/Atlas.h"

#include <gtest/gtest.h>

namespace skeleton {
namespace {

using engine::Files;
using harness::ScratchFolder;

// Search paths are process-wide; every test puts them back.
class SkeletonLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_savedPaths = Files::searchPaths();
        Files::setSearchPaths({m_scratch.path()});
    }
    void TearDown() override { Files::setSearchPaths(m_savedPaths); }

    // The chain's three files, under `folder` ("" or ending in '/').
    void writeChain(const std::string& folder = "") {
        m_scratch.write(folder + "chain.atlas", testing::kChainAtlas);
        // Plain text is enough here: the loader wants the page file to exist but does not decode
        // it.
        m_scratch.write(folder + "chain.png", "not decoded here");
        m_scratch.write(folder + "chain.json", testing::chainJson());
    }

    ScratchFolder m_scratch;

  private:
    std::vector<std::string> m_savedPaths;
};

TEST_F(SkeletonLoaderTest, LoadsThePairAndFindsPagesBesideTheAtlas) {
    writeChain("spine/");
    LoadResult result = loadSkeletonData("spine/chain.json", "spine/chain.atlas", 2);
    ASSERT_TRUE(result) << result.detail;
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(result.data->atlas->pages[0].file, "spine/chain.png");
    // The lower bone is 10 out in the JSON, so a scale of 2 puts it at 20.
    EXPECT_EQ(result.data->bones[2].x, 20); // scaled
    EXPECT_NE(result.data->findAnimation("bend"), nullptr);
}

TEST_F(SkeletonLoaderTest, EachFailureGivesItsErrorText) {
    struct Case {
        const char* what;
        const char* file; // replaced before loading; the others are the good chain files
        std::string content;
        bool remove;
        std::string error;
    };
    const std::string missingRegion = [] {
        std::string json = testing::chainJson();
        // Searching with the "x": 5 that follows finds the attachment and not another use of the
        // name. The 7 characters replaced are the name with its two quotes.
        json.replace(json.find("\"upper\": { \"x\": 5"), 7, "\"elbow\"");
        return json;
    }();
    // The truncated case keeps 200 bytes, so parsing fails at byte 201, one past the end, counting
    // from 1.
    const Case cases[] = {
        {"missing atlas", "chain.atlas", "", true, std::string(kAtlasReadError)},
        {"invalid atlas", "chain.atlas", "size: 1, 1\n", false, std::string(kAtlasReadError)},
        {"atlas naming a missing page", "chain.png", "", true, std::string(kAtlasReadError)},
        {"missing skeleton", "chain.json", "", true, std::string(kSkeletonReadError)},
        {"truncated skeleton", "chain.json", testing::chainJson().substr(0, 200), false,
         "Invalid skeleton JSON at byte 201."},
        {"skeleton of the wrong shape", "chain.json", R"({"bones": {"name": "root"}})", false,
         "Skeleton JSON has no bones."},
        {"region missing from the atlas", "chain.json", missingRegion, false,
         "Region not found in atlas: \"elbow\" (Attachment \"elbow\" of slot \"upperSlot\")."},
    };
    for (const Case& c : cases) {
        // All three files are written again each round, which undoes the damage of the case
        // before.
        writeChain();
        if (c.remove)
            std::filesystem::remove(m_scratch / c.file);
        else
            m_scratch.write(c.file, c.content);
        LoadResult result = loadSkeletonData("chain.json", "chain.atlas", 1);
        EXPECT_FALSE(result) << c.what;
        EXPECT_EQ(result.data, nullptr) << c.what;
        EXPECT_EQ(result.error, c.error) << c.what;
        // The prefix fits each of the three file names, so the detail has to name a file but may
        // name whichever one failed.
        EXPECT_NE(result.detail.find("chain."), std::string::npos) << c.what << ": " << result.detail;
    }
}

} // namespace
} // namespace skeleton
