#include "wardrobe/PraiseVoice.h"

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

using namespace std::chrono_literals;

void PraiseVoice::attach(engine::Node* scene) {
    appreciationTimer = engine::Sprite::create();
    scene->addChild(appreciationTimer, 0);
}

void PraiseVoice::Appriciation() {
    if (!appreciationTimer || appreciationTimer->numberOfRunningActions() > 0) return;
    appreciationTimer->runAction(engine::DelayTime::create(3.0s));
    long r = engine::Random::lrand48();
    engine::AudioEngine::stopAllEffects();
    // NOTE: one answer in ten is silence on purpose; the cool-down and the stop still happen.
    if (const char* voice = kVoices[r % 10]) engine::AudioEngine::playEffect(voice);
}
