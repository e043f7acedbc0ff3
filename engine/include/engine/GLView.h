#pragma once

#include <string>

#include "engine/GLContextAttrs.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

// The portrait frame the game is laid out for: the default size of a view and of the frame
// buffer, and the game's design resolution.
inline constexpr Size kDefaultFrameSize{768, 1024};

// How the design resolution is fitted into the frame.
enum class ResolutionPolicy {
    // Stretches each axis on its own so the design size fills the frame exactly.
    ExactFit,
};

// The window the game draws into: its frame size in pixels and the design resolution that
// game code works in. View coordinates have their origin at the top-left, y down, in frame
// pixels; GL (design) coordinates have it at the bottom-left, y up, in design units.
class GLView : public Ref {
  public:
    // A view of `frameSize` pixels; the runners pass their window size, the game's start-up
    // uses the default frame when no runner made a view first.
    static GLView* create(const std::string& name, Size frameSize = kDefaultFrameSize);

    // The window's title.
    const std::string& name() const { return m_name; }
    // The window's size in pixels; the runners set it again when the window is resized.
    Size frameSize() const { return m_frameSize; }
    void setFrameSize(Size frameSize) { m_frameSize = frameSize; }

    // Sets the size game code works in; see windowSize.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size once set, otherwise zero.
    Size designResolutionSize() const { return m_designSize; }
    bool hasDesignResolution() const { return m_designSize.width > 0 && m_designSize.height > 0; }
    // The design size once set, else the frame size.
    Size windowSize() const;
    // Frame pixels per design unit on each axis (1 without a design resolution).
    float scaleX() const;
    float scaleY() const;

    // View point (y down, frame pixels) to GL point (y up, design units), and back.
    Point convertToGL(Point viewPoint) const;
    Point convertToView(Point glPoint) const;

    // The surface attributes the application asked for; the platform reads them when it
    // makes the drawing surface. Kept for the process, since the request comes before any view.
    static void setGLContextAttrs(const GLContextAttrs& attrs) { s_contextAttrs = attrs; }
    static const GLContextAttrs& glContextAttrs() { return s_contextAttrs; }

  private:
    static inline GLContextAttrs s_contextAttrs{};
    GLView(std::string name, Size frameSize) : m_name(std::move(name)), m_frameSize(frameSize) {}
    std::string m_name;
    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
};

} // namespace engine
