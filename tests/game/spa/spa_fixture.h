#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cstring>

#include "activity/SettingPanel.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game_harness/GameTest.h"
#include "shell/GameGlobals.h"
#include "shell/SceneSwitch.h"
#include "spa/SpaView.h"

namespace spa_test {

using namespace std::chrono_literals;

inline bool samePixels(const engine::Image& a, const engine::Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), std::size_t(a.width()) * std::size_t(a.height()) * 4) == 0;
}

// The game booted as the host boots it, with the spa running and its toolbar's opening lock
// over. Touches are given in the spa layer's own coordinates (the tall layout squeezes the
// layer, so these differ from the window's).
class SpaTest : public game_harness::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(launch());
        whichLevel = 2;
        replaceSceneScaled(SpaView::scene());
        stepFrames(1);
        ASSERT_NE(spa(), nullptr);
        step(3.1s);
        ASSERT_FALSE(isSettingWork);
        audio().clear();
    }

    SpaView* spa() const {
        engine::Scene* scene = runningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->children())
            if (auto* found = dynamic_cast<SpaView*>(child.get())) return found;
        return nullptr;
    }

    // The window point over the spa layer's point `p`.
    engine::Point world(engine::Point p) const { return spa()->convertToWorldSpace(p); }

    // One finger, in layer coordinates.
    void down(engine::Point p) { touchDown(world(p)); }
    void move(engine::Point p, int steps = 1) { touchMove(world(p), steps); }
    void up() { touchUp(); }
    void cancel() { touchCancel(); }
    // Down on the middle of `sprite` (a page sprite or any child of the layer).
    void downOn(const engine::Node* sprite) { touchDown(worldCentreOf(sprite)); }
    void tapOn(const engine::Node* sprite) {
        downOn(sprite);
        up();
    }

    // Turns to `page` by the arrows, letting each slide settle.
    void turnTo(int page) {
        while (spa()->Next_Tag < page) {
            tapOn(spa()->nextButton);
            step(0.5s);
        }
        while (spa()->Next_Tag > page) {
            tapOn(spa()->prevButton);
            step(0.5s);
        }
    }

    int hiddenCheckPoints() const {
        int hidden = 0;
        for (const engine::Sprite* point : spa()->checkPoints)
            if (!point->isVisible()) ++hidden;
        return hidden;
    }

    std::vector<std::string> effectsNamed(const std::string& file) const {
        std::vector<std::string> found;
        for (const std::string& played : effectsPlayed())
            if (played == file) found.push_back(played);
        return found;
    }

    // A zigzag over the whole face in layer coordinates, dense enough for the eraser's box at
    // `stampScale` to touch every check point, seen from the finger (the stamps fall at
    // `offset` from it).
    void sweepFace(engine::Point offset, float spacing = 12) {
        bool right = true;
        for (float y = 360; y <= 760; y += spacing) {
            float from = right ? 235 : 540, to = right ? 540 : 235;
            move({from - offset.x, y - offset.y});
            move({to - offset.x, y - offset.y}, 8);
            right = !right;
        }
    }
};

} // namespace spa_test
