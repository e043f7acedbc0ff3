/*
 * Makes a node that takes the window's size when built and turns and scales about its centre.
 */
#include "engine/Layer.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    layer->autorelease();
    return layer;
}

Layer::Layer() {
    Layer::init();
}

bool Layer::init() {
    fillWindow(Point(0.5f, 0.5f));
    return true;
}

} // namespace engine
