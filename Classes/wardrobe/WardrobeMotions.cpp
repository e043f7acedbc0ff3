/*
 * Builds the tagged endless marks and plays the page turns on an item and its menu. The page
 * effects first clear every action on both nodes, so a quick second turn cannot leave two scalings
 * or fades competing. That also ends a wobble or pulse on the item, so its mark has to be started
 * after pageIn.
 */
#include "wardrobe/WardrobeMotions.h"

#include "engine/Actions.h"
#include "engine/Node.h"

using namespace std::chrono_literals;

engine::Action* wobble() {
    engine::Action* action = engine::RepeatForever::create(engine::Sequence::create({
        engine::RotateTo::create(0.4s, 5),
        engine::RotateTo::create(0.4s, -5),
    }));
    action->setTag(kWobbleActionTag);
    return action;
}

engine::Action* pulse(float scale, float halfSeconds) {
    engine::Seconds half(halfSeconds);
    // With scale 0.8 the size swings between 0.72 and 0.8.
    engine::Action* action = engine::RepeatForever::create(engine::Sequence::create({
        engine::ScaleTo::create(half, 0.9f * scale),
        engine::ScaleTo::create(half, scale),
    }));
    action->setTag(kPulseActionTag);
    return action;
}

void stopWobble(engine::Node* node) {
    // Loops because one stop may remove just one of several wobbles started on the node.
    while (node->actionByTag(kWobbleActionTag))
        node->stopActionByTag(kWobbleActionTag);
    // Stopping an action leaves the node at whatever angle the swing had reached.
    node->setRotation(0);
}

engine::Action* arrowBounce(float low, float high) {
    return engine::Sequence::create({
        engine::ScaleTo::create(0.2s, low),
        engine::ScaleTo::create(0.2s, high),
    });
}

void pageIn(engine::Node* item, engine::Node* menu, float scaleX, float scaleY) {
    item->stopAllActions();
    item->setScale(0);
    item->runAction(engine::ScaleTo::create(0.5s, scaleX, scaleY));
    menu->stopAllActions();
    menu->runAction(engine::FadeTo::create(0.5s, 255));
}

void pageOut(engine::Node* item, engine::Node* menu, float peak) {
    // NOTE: the leaving item starts from nothing and grows while it fades; intended.
    item->stopAllActions();
    item->setScale(0);
    item->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.5s, peak),
        engine::ScaleTo::create(0s, 0.0f),
    }));
    menu->stopAllActions();
    menu->runAction(engine::FadeTo::create(0.5s, 0));
}
