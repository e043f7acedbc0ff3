#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/Math.h"

namespace engine {

class Scene;
class SoftwareRenderer;

// The picture the runners show and save: the running scene drawn by the software renderer
// after each frame's updates. One per process; render textures draw through its renderer.
//
// The buffer has the view's frame size (kDefaultFrameSize by default, and without a view); design
// units map onto frame pixels by the view's exact-fit factors. Same scene, same pixels.
//
//     FrameBuffer::attachToDirector();
//     director.step(kFrame);
//     FrameBuffer::shared().saveToFile("shot.png", false);
class FrameBuffer {
  public:
    static constexpr int kDefaultWidth = int(kDefaultFrameSize.width);
    static constexpr int kDefaultHeight = int(kDefaultFrameSize.height);
    // The longest side a frame may have; a view frame beyond it gets the default size.
    static constexpr int kMaxSide = 8192;

    // The frame buffer, made on first use.
    static FrameBuffer& shared();
    // Installs the draw hook on the current director, so every frame draws the running scene
    // here. Director::reset() drops the hook: attach again after it.
    static void attachToDirector();
    // Forgets the frame buffer and the prepared copies its renderer keeps (tests, shutdown).
    // WARNING: not while a render texture is between begin and end.
    static void destroy();

    // The renderer that draws the frame and every render texture.
    SoftwareRenderer& renderer();
    int width() const;
    int height() const;

    // Fills the frame with the clear colour (opaque black unless changed), then draws `scene`
    // through the view's fit factors. Colour writes are switched on for all channels first.
    // Only what changed since the last frame is drawn again (see SoftwareRenderer); the
    // pixels are those of drawing it all.
    void drawScene(Scene& scene);
    void setClearColor(Rgba color) { m_clearColor = color; }
    Rgba clearColor() const { return m_clearColor; }
    // Frames drawn since the frame buffer was made.
    std::uint64_t framesDrawn() const { return m_frames; }
    // For checking the renderer: every frame is also drawn whole aside and compared with the
    // frame drawn from what changed. The first frame (counted from 1) that differed, or 0.
    void setCheckRedraw(bool check) { m_checkRedraw = check; }
    std::uint64_t firstRedrawMismatch() const { return m_firstRedrawMismatch; }

    // The frame, upright, straight alpha.
    Image image() const;
    // Writes the frame as PNG at `path` (as given; the writable folder is not assumed), with
    // alpha or as RGB. False, with one log line naming the file, on failure.
    bool saveToFile(const std::string& path, bool withAlpha) const;

    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

  private:
    FrameBuffer(int width, int height);
    // Follows a change of the view's frame size, when no render texture is being drawn.
    void matchViewSize();

    std::unique_ptr<SoftwareRenderer> m_renderer;
    Rgba m_clearColor{0, 0, 0, 255};
    std::uint64_t m_frames = 0;
    std::uint64_t m_firstRedrawMismatch = 0;
    bool m_checkRedraw = false;
    bool m_reportedOpenTarget = false;
};

} // namespace engine
