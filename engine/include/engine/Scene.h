#pragma once

#include "engine/Node.h"

namespace engine {

// The root of what the director shows. Its content size is the window size; its anchor is
// the centre of its top edge (0.5, 1.0), so a vertical scale below 1 shrinks it towards the
// top of the window. Its position is its bottom-left corner (the anchor does not move it).
class Scene : public Node {
  public:
    // An empty scene filling the window, autoreleased.
    static Scene* create();
    // Takes the window size again (a derived scene's init calls it first).
    bool init() override;
    const char* typeName() const override { return "Scene"; }

  protected:
    Scene();
};

} // namespace engine
