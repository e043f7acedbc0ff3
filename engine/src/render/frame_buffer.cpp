#include "engine/FrameBuffer.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/RenderTarget.h"
#include "engine/Scene.h"
#include "engine/SoftwareRenderer.h"
#include "save_png.h"

namespace engine {

namespace {

std::unique_ptr<FrameBuffer>& sharedSlot() {
    static std::unique_ptr<FrameBuffer> frameBuffer;
    return frameBuffer;
}

// The view's frame in whole pixels; the default size without a view or with a degenerate one.
void viewFrameSize(int& width, int& height) {
    width = FrameBuffer::kDefaultWidth;
    height = FrameBuffer::kDefaultHeight;
    GLView* view = Director::instance().glView();
    if (!view) return;
    Size frame = view->frameSize();
    // NOTE: a bound keeps a mistaken window size from asking for gigabytes of pixels.
    constexpr float kMaxSide = float(FrameBuffer::kMaxSide);
    if (frame.width >= 1 && frame.height >= 1 && frame.width <= kMaxSide && frame.height <= kMaxSide) {
        width = int(std::lround(frame.width));
        height = int(std::lround(frame.height));
    }
}

} // namespace

bool savePngLogged(const Image& image, const std::string& path, bool withAlpha, const char* what) {
    std::string error;
    if (image.savePng(path, withAlpha, &error)) return true;
    log("%s: cannot save \"%s\": %s", what, path.c_str(), error.c_str());
    return false;
}

FrameBuffer::FrameBuffer(int width, int height)
    : m_renderer(std::make_unique<SoftwareRenderer>(width, height)) {}

FrameBuffer::~FrameBuffer() = default;

FrameBuffer& FrameBuffer::shared() {
    std::unique_ptr<FrameBuffer>& slot = sharedSlot();
    if (!slot) {
        int width = 0, height = 0;
        viewFrameSize(width, height);
        slot.reset(new FrameBuffer(width, height));
    }
    return *slot;
}

void FrameBuffer::attachToDirector() {
    shared();
    Director::instance().setDrawHook([](Scene& scene) { shared().drawScene(scene); });
}

void FrameBuffer::destroy() {
    sharedSlot().reset();
}

SoftwareRenderer& FrameBuffer::renderer() {
    return *m_renderer;
}
int FrameBuffer::width() const {
    return m_renderer->width();
}
int FrameBuffer::height() const {
    return m_renderer->height();
}

void FrameBuffer::matchViewSize() {
    int width = 0, height = 0;
    viewFrameSize(width, height);
    if (width == m_renderer->width() && height == m_renderer->height()) return;
    // A render texture between begin and end holds on to the renderer's target stack.
    if (m_renderer->currentTarget() || renderTargetDepth() > 0) return;
    m_renderer = std::make_unique<SoftwareRenderer>(width, height);
}

void FrameBuffer::drawScene(Scene& scene) {
    matchViewSize();
    if (m_renderer->currentTarget()) {
        // Drawing now would land in that texture; the frame keeps its last picture instead.
        if (!m_reportedOpenTarget)
            log("FrameBuffer: a render texture is still between begin and end; frames are not drawn");
        m_reportedOpenTarget = true;
        return;
    }
    m_reportedOpenTarget = false;
    Affine designToFrame = Affine::identity();
    if (GLView* view = Director::instance().glView())
        designToFrame = Affine::scaling(view->scaleX(), view->scaleY());
    // NOTE: a colour mask left narrowed by game code would otherwise spoil every later frame.
    m_renderer->setColorMask(ColorMask::all());
    m_renderer->setCheckRedraw(m_checkRedraw);
    m_renderer->beginFrame(m_clearColor);
    scene.visit(*m_renderer, designToFrame, 255);
    m_renderer->endFrame();
    if (!m_renderer->lastFrameMatchedFullRedraw() && m_firstRedrawMismatch == 0)
        m_firstRedrawMismatch = m_frames + 1;
    ++m_frames;
}

Image FrameBuffer::image() const {
    return m_renderer->frameImage();
}

bool FrameBuffer::saveToFile(const std::string& path, bool withAlpha) const {
    return savePngLogged(image(), path, withAlpha, "FrameBuffer");
}

} // namespace engine
