// The title character: its skeleton, atlas and page load as the title screen loads them.

#include "asset_fixture.h"

#include "engine/Files.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonLoader.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace assettest;

TEST(TitleCharacter, LoadsAndBreathesInALoopingIdle) {
    engine::Files::setSearchPaths({assetDir()});
    const auto loaded = skeleton::loadSkeletonData("Character.json", "Character.atlas", 1.0f);
    ASSERT_TRUE(loaded) << loaded.error << " " << loaded.detail;
    const auto* idle = loaded.data->findAnimation("Idle");
    ASSERT_NE(idle, nullptr);

    skeleton::Skeleton girl(loaded.data);
    ASSERT_TRUE(girl.setAnimation(1, "Idle", true));
    auto headAt = [&](float seconds) {
        girl.setToSetupPose();
        girl.setAnimation(1, "Idle", true);
        girl.update(seconds);
        girl.apply();
        girl.updateWorldTransforms();
        return girl.findBone("head")->worldPosition();
    };
    const auto start = headAt(0), middle = headAt(1.0f), loopedOnce = headAt(2.0f);
    // It moves, and after one loop it is back where it started.
    EXPECT_GT(std::abs(middle.x - start.x) + std::abs(middle.y - start.y), 0.5f);
    EXPECT_NEAR(loopedOnce.x, start.x, 0.01f);
    EXPECT_NEAR(loopedOnce.y, start.y, 0.01f);
    // Every slot draws a region of the page.
    EXPECT_EQ(girl.drawQuads().size(), 6u);
}

TEST(TitleCharacter, AtlasPageIsTheGeneratedPictureOfItsSize) {
    const auto* page = entry("Character.png");
    ASSERT_NE(page, nullptr);
    const auto& image = picture("Character.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), page->width);
    EXPECT_EQ(image->height(), page->height);
}
