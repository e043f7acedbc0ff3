#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    layer->autorelease();
    return layer;
}

Layer::Layer() { Layer::init(); }

bool Layer::init() {
    setContentSize(Director::instance().windowSize());
    setAnchorPoint(Point(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
    return true;
}

} // namespace engine
