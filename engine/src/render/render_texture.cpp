/*
 * Gives a scene node a texture that can be drawn into and shows the result through a sprite of
 * that texture. begin pushes the texture as the renderer's target and records the renderer as the
 * current render target; end undoes both, and drawn pixels reach the texture's image only then.
 * The texture's version number ties clearing to drawing: a picture known to be transparent is
 * skipped.
 */
#include "engine/RenderTexture.h"

#include "engine/Files.h"
#include "engine/FrameBuffer.h"
#include "engine/Log.h"
#include "engine/RenderTarget.h"
#include "engine/SoftwareRenderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "save_png.h"
#include "unit_color.h"

namespace engine {

namespace {

Rgba fromUnit(float r, float g, float b, float a) {
    return {unitToByte(r), unitToByte(g), unitToByte(b), unitToByte(a)};
}

// The renderer that draws now: the one of the render target being drawn into, else the frame's.
Renderer& drawingRenderer() {
    const RenderTarget* target = currentRenderTarget();
    if (target && target->renderer) return *target->renderer;
    return FrameBuffer::shared().renderer();
}

} // namespace

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    auto* texture = new RenderTexture();
    // Handed to the autorelease pool before init runs, so a refused size returns null without
    // leaking the object.
    texture->autorelease();
    return texture->initWithSize(width, height, format) ? texture : nullptr;
}

RenderTexture::RenderTexture() {
    setAnchorPoint(Point(0.5f, 0.5f));
}

RenderTexture::~RenderTexture() {
    // NOTE: the texture stays alive in the renderer until its target is popped, so ending
    // here (when it is the innermost) leaves the renderer consistent.
    if (m_drawing) {
        log("RenderTexture: destroyed between begin and end");
        end();
    }
}

bool RenderTexture::initWithSize(int width, int height, PixelFormat format) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        log("RenderTexture: cannot make a picture of %d x %d pixels (1 to %d a side)", width, height,
            kMaxSide);
        return false;
    }
    m_format = format;
    m_texture = Texture::create(Image(width, height), "RenderTexture");
    m_sprite = Sprite::createWithTexture(m_texture.get());
    // The new picture counts as transparent at this version; drawing into it moves the version on,
    // and draw stops skipping it.
    m_transparentVersion = m_texture->version();
    Size size = m_texture->size();
    setContentSize(size);
    m_sprite->setPosition(size.width / 2, size.height / 2);
    return true;
}

void RenderTexture::clear(Rgba color) {
    // Not merely m_drawing: with another texture begun inside this one, the renderer's target is
    // the inner one, and clearing directly would wipe that instead.
    if (m_drawing && m_renderer->currentTarget() == m_texture.get()) {
        m_renderer->clear(color);
        return;
    }
    SoftwareRenderer& renderer = FrameBuffer::shared().renderer();
    renderer.pushTarget(m_texture.get());
    renderer.clear(color);
    renderer.popTarget();
    // Read after popTarget, which marks the texture changed: a version taken earlier would already
    // be out of date and draw would never skip.
    m_transparentVersion = color.a == 0 ? m_texture->version() : 0;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    clear(fromUnit(r, g, b, a));
}

void RenderTexture::begin() {
    if (m_drawing) {
        log("RenderTexture: begin while already drawing; ignored");
        return;
    }
    m_renderer = &FrameBuffer::shared().renderer();
    m_renderer->pushTarget(m_texture.get());
    pushRenderTarget({m_renderer, Affine::identity()});
    m_drawing = true;
}

void RenderTexture::beginWithClear(Rgba color) {
    begin();
    if (m_drawing) clear(color);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    beginWithClear(fromUnit(r, g, b, a));
}

void RenderTexture::end() {
    if (!m_drawing) {
        log("RenderTexture: end without begin; ignored");
        return;
    }
    const RenderTarget* target = currentRenderTarget();
    // Targets nest, so only the innermost may end. A refused end leaves m_drawing set, and end can
    // be called again once the inner texture has ended.
    if (m_renderer->currentTarget() != m_texture.get() || !target || target->renderer != m_renderer) {
        log("RenderTexture: end while another render texture is still drawing; ignored");
        return;
    }
    popRenderTarget();
    m_renderer->popTarget();
    m_renderer = nullptr;
    m_drawing = false;
}

Image RenderTexture::image() const {
    return m_texture->image();
}

bool RenderTexture::saveToFile(const std::string& fileName, bool withAlpha) const {
    // A name starting with '/' is used as it is; others go under the writable path. The empty test
    // comes first because front() needs a character.
    std::string path =
        !fileName.empty() && fileName.front() == '/' ? fileName : Files::writablePath() + fileName;
    return savePngLogged(m_texture->image(), path, withAlpha, "RenderTexture");
}

void RenderTexture::draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t displayedOpacity) {
    if (m_texture->version() == m_transparentVersion) return;
    m_sprite->visit(renderer, nodeToTarget, displayedOpacity);
}

void setColorMask(ColorMask mask) {
    // SoftwareRenderer keeps one mask for all its targets, so a mask set between begin and end
    // stays in force afterwards.
    drawingRenderer().setColorMask(mask);
}

ColorMask colorMask() {
    return drawingRenderer().colorMask();
}

std::string RenderTexture::describe() const {
    int width = m_texture ? m_texture->pixelWidth() : 0;
    int height = m_texture ? m_texture->pixelHeight() : 0;
    return Node::describe() + " pixels=(" + std::to_string(width) + "," + std::to_string(height) + ")";
}

} // namespace engine
