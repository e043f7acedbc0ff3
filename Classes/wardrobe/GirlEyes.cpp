/*
 * Moves two eye sprites after a touch point and lets them glance aside on a timer. Targets are
 * worked out from the rest positions that attach stored, not from where the eyes are now, so
 * offsets never add up.
 */
#include "wardrobe/GirlEyes.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "shell/GameGlobals.h"

using namespace std::chrono_literals;

namespace {
constexpr engine::Seconds kGlanceInterval = 12.0s;
constexpr engine::Seconds kEyeMove = 0.5s;
constexpr engine::Seconds kGlanceHold = 3.0s;
} // namespace

void GirlEyes::attach(engine::Node* scene, engine::Sprite* left, engine::Sprite* right, EyeFigures figures) {
    m_scene = scene;
    m_figures = figures;
    leftEye = left;
    rightEye = right;
    eyeBallRest[0] = left ? left->position() : engine::Point();
    eyeBallRest[1] = right ? right->position() : engine::Point();
}

engine::Point GirlEyes::eyeCentre() {
    engine::Size window = engine::Director::instance().windowSize();
    return engine::Point(window.width / 2, window.height / 2 + 50 * getDesignScale().POSY);
}

void GirlEyes::Eye_Rotate(engine::Point p) {
    stopGlances();
    // A finger 100 right of and 50 above the centre moves the eyes by (0.4, 0.2) with factor
    // 0.004, and by (0.8, 0.4) with 0.008.
    engine::Point offset = (p - eyeCentre()) * m_figures.followFactor;
    if (leftEye) leftEye->setPosition(eyeBallRest[0] + offset);
    if (rightEye) rightEye->setPosition(eyeBallRest[1] + offset);
}

void GirlEyes::backToRest() {
    if (leftEye) leftEye->runAction(engine::MoveTo::create(kEyeMove, eyeBallRest[0]));
    if (rightEye) rightEye->runAction(engine::MoveTo::create(kEyeMove, eyeBallRest[1]));
    // Stopping first makes the 12 s count from this moment.
    stopGlances();
    startGlances();
}

void GirlEyes::startGlances() {
    if (!m_scene) return;
    m_scene->schedule([this](engine::Seconds) { random_EyeAction(); }, kGlanceInterval, kGlanceTimer);
}

void GirlEyes::stopGlances() {
    if (m_scene) m_scene->unschedule(kGlanceTimer);
}

void GirlEyes::random_EyeAction() {
    bool right = (engine::Random::arc4random() & 1u) != 0;
    float d = m_figures.glanceDistance * getDesignScale().POSX;
    engine::Point aside(right ? d : -d, 0);
    engine::Sprite* eyes[2] = {leftEye, rightEye};
    // Both eyes get the same offset, so they look the same way. A glance takes 0.5 + 3 + 0.5 = 4 s
    // and is over before the timer fires again.
    for (int i = 0; i < 2; ++i) {
        if (!eyes[i]) continue;
        engine::Point rest = eyeBallRest[i];
        eyes[i]->runAction(engine::Sequence::create({
            engine::MoveTo::create(kEyeMove, rest + aside),
            engine::DelayTime::create(kGlanceHold),
            engine::MoveTo::create(kEyeMove, rest),
        }));
    }
}
