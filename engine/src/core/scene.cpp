#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new Scene();
    scene->autorelease();
    return scene;
}

Scene::Scene() { Scene::init(); }

bool Scene::init() {
    setContentSize(Director::instance().windowSize());
    setAnchorPoint(Point(0.5f, 1.0f));
    setIgnoreAnchorPointForPosition(true);
    return true;
}

} // namespace engine
