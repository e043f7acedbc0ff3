/*
 * Builds autoreleased scenes; a caller who keeps one beyond the next drain must retain it.
 */
#include "engine/Scene.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new Scene();
    scene->autorelease();
    return scene;
}

Scene::Scene() {
    Scene::init();
}

bool Scene::init() {
    fillWindow(Point(0.5f, 1.0f));
    return true;
}

} // namespace engine
