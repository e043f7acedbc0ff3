#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine::testing {

// What a probe saw being drawn: its name and the opacity it was drawn with.
struct DrawnProbe {
    std::string name;
    std::uint8_t opacity = 0;
    Affine toTarget;
};

// A node that writes a line into a shared list when it is drawn, and can run a hook there
// (to change the tree in the middle of a traversal).
class ProbeNode : public Node {
  public:
    static ProbeNode* create(std::string name, std::vector<DrawnProbe>* drawn) {
        auto* node = new ProbeNode(std::move(name), drawn);
        node->autorelease();
        return node;
    }
    void draw(Renderer&, const Affine& toTarget, std::uint8_t opacity) override {
        m_drawn->push_back({m_label, opacity, toTarget});
        if (onDraw) onDraw();
    }
    const char* typeName() const override { return "ProbeNode"; }
    std::function<void()> onDraw;

  private:
    ProbeNode(std::string label, std::vector<DrawnProbe>* drawn)
        : m_label(std::move(label)), m_drawn(drawn) {}
    std::string m_label;
    std::vector<DrawnProbe>* m_drawn;
};

inline std::vector<std::string> names(const std::vector<DrawnProbe>& drawn) {
    std::vector<std::string> result;
    for (const DrawnProbe& probe : drawn)
        result.push_back(probe.name);
    return result;
}

} // namespace engine::testing
