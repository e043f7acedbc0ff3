#pragma once

#include <vector>

#include "engine/Renderer.h"

namespace harness {

// A renderer that keeps every quad it is given, to check what a traversal draws and how.
class RecordingRenderer : public engine::Renderer {
  public:
    void drawQuad(const engine::Quad& quad) override {
        m_quads.push_back(quad);
        m_masks.push_back(m_mask);
    }
    void setColorMask(engine::ColorMask mask) override { m_mask = mask; }
    engine::ColorMask colorMask() const override { return m_mask; }

    const std::vector<engine::Quad>& quads() const { return m_quads; }
    // The colour mask in force at each quad.
    const std::vector<engine::ColorMask>& masks() const { return m_masks; }
    void clear() {
        m_quads.clear();
        m_masks.clear();
    }

  private:
    std::vector<engine::Quad> m_quads;
    std::vector<engine::ColorMask> m_masks;
    engine::ColorMask m_mask;
};

} // namespace harness
