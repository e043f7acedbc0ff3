#pragma once

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "hair_salon/HairSalon.h"
#include "level_fixture.h"

namespace hair_test {

using namespace std::chrono_literals;

// Level 1 running on the booted game, with helpers that speak the layer's own coordinates
// (the tall-phone squeeze moves the layer on screen).
class HairSalonTest : public level_test::LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        if (HasFatalFailure()) return;
        // No mood and no flutter unless a test asks: every draw is 5 (a blink).
        engine::Random::scriptArc4random({5});
    }

    HairSalon* enterSalon() {
        showActivity(1);
        salon = screen<HairSalon>();
        return salon;
    }

    engine::Point world(engine::Point layerPoint) const { return salon->convertToWorldSpace(layerPoint); }
    void downAt(engine::Point layerPoint) { touchDown(world(layerPoint)); }
    void moveTo(engine::Point layerPoint, int steps = 1) { touchMove(world(layerPoint), steps); }
    // A drag in the layer's space, lifted at its end, then one frame.
    void dragLayer(engine::Point from, engine::Point to, int steps = 8) {
        downAt(from);
        moveTo(to, steps);
        touchUp();
        stepFrames(1);
    }
    void tapLayer(engine::Point layerPoint) {
        tap(world(layerPoint));
        stepFrames(1);
    }
    // A tap on the middle of a shelf item.
    void tapItem(const engine::Node* item) {
        tap(worldCentreOf(item));
        stepFrames(1);
    }
    // Select `tool` by turning to its page and tapping it.
    void choose(int tool) {
        int page = hairToolInfo(tool).page;
        while (salon->toolPage != page) {
            tapItem(salon->toolPage < page ? salon->nextButton : salon->prevButton);
            step(0.4s);
        }
        if (!salon->flagOf(tool)) tapItem(salon->toolSprites[tool]);
        step(0.4s);
    }

    // The point `fraction` of the way up strand `strand` from its root, in the layer.
    static engine::Point along(const engine::Sprite* strand, float fraction) {
        engine::Size size = strand->contentSize();
        return strand->nodeToParentTransform().apply(engine::Point(size.width / 2, size.height * fraction));
    }

    // The particle systems in the scene made from `file`.
    int particleSystems(const std::string& file) const {
        int count = 0;
        for (const auto& child : salon->children())
            if (auto* system = dynamic_cast<engine::ParticleSystem*>(child.get()))
                count += system->descriptionFile() == file;
        return count;
    }
    // The looped effects started since the last clear, by file.
    std::vector<std::string> loopsPlayed() const {
        std::vector<std::string> loops;
        for (const engine::AudioCall& call : audio().calls())
            if (call.kind == engine::AudioCall::Kind::PlayEffect && call.loop) loops.push_back(call.file);
        return loops;
    }
    int stopAllCount() const {
        int count = 0;
        for (const engine::AudioCall& call : audio().calls())
            count += call.kind == engine::AudioCall::Kind::StopAllEffects;
        return count;
    }

    HairSalon* salon = nullptr;
};

} // namespace hair_test
