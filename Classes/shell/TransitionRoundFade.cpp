/*
 * Plays a scene change as one action sequence on a picture laid over both scenes. onEnter starts
 * it, its middle callback swaps which scene is visible, and its last one calls finish. onExit
 * takes the picture away, which also cuts the callbacks off from the transition.
 */
#include "shell/TransitionRoundFade.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "shell/SceneSwitch.h"

namespace {
// The transition that the picture `node` belongs to, if it still belongs to one.
TransitionRoundFade* transitionOf(engine::Node* node) {
    // A removed picture has a null parent, and dynamic_cast of null gives null.
    return node ? dynamic_cast<TransitionRoundFade*>(node->parent()) : nullptr;
}
} // namespace

TransitionRoundFade* TransitionRoundFade::create(engine::Seconds duration, engine::Scene* scene) {
    auto* transition = new TransitionRoundFade();
    if (!transition->initWithDuration(duration, scene)) {
        transition->release();
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

void TransitionRoundFade::onEnter() {
    TransitionScene::onEnter();
    engine::Size window = engine::Director::instance().windowSize();
    engine::Sprite* picture = engine::Sprite::create(kPictureFile);
    picture->setPosition(window.width / 2, window.height / 2);
    picture->setScale(kOpenScale);
    // The new scene stays hidden until swapScreens, or it would show around the closing picture.
    if (inScene()) inScene()->setVisible(false);
    addChild(picture, 2, kPictureTag);

    // A 1.5 s fade closes for 0.75 s and opens for 0.75 s.
    engine::Seconds half = duration() / 2;
    // NOTE: the callbacks find the transition through the picture's parent, so a picture
    // that outlives its transition's exit calls nothing.
    picture->runAction(engine::Sequence::create({
        engine::ScaleTo::create(half, 1.0f),
        engine::CallFuncN::create([](engine::Node* node) {
            if (TransitionRoundFade* transition = transitionOf(node)) transition->swapScreens();
        }),
        engine::ScaleTo::create(half, kOpenScale),
        engine::CallFuncN::create([](engine::Node* node) {
            if (TransitionRoundFade* transition = transitionOf(node)) transition->finish();
        }),
    }));
}

void TransitionRoundFade::onExit() {
    TransitionScene::onExit();
    removeChildByTag(kPictureTag, true);
}

void TransitionRoundFade::handOver(engine::Scene* incoming) {
    // The scaling step at the start of the fade went to the transition, so the incoming scene
    // needs its own here.
    replaceSceneScaled(incoming);
}

void TransitionRoundFade::swapScreens() {
    if (outScene()) outScene()->setVisible(false);
    if (inScene()) inScene()->setVisible(true);
}
