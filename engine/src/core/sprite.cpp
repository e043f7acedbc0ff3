/*
 * Shows a rectangle of a texture as one quad. The create functions that take a picture pass it
 * through setTexture, which resets the rectangle to the whole texture; setTextureRect derives the
 * content size from it, and draw hands both to the renderer.
 */
#include "engine/Sprite.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    Sprite* sprite = new Sprite();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = create();
    sprite->setTexture(file);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    Sprite* sprite = createWithTexture(texture);
    // Without a texture the sprite keeps the default rectangle that setTexture gave it, and rect
    // is ignored.
    if (texture) sprite->setTextureRect(rect, rotated);
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint(Point(0.5f, 0.5f));
}

void Sprite::setTexture(Texture* texture) {
    m_texture = texture;
    m_file = texture ? texture->name() : std::string();
    setTextureRect(texture ? Rect(Point(), texture->size()) : Rect(), false);
}

void Sprite::setTexture(const std::string& file) {
    setTexture(Director::instance().textureCache().addImage(file));
    // The call above set m_file to the texture's name, or to nothing when loading failed. Storing
    // the requested name lets describe report a missing picture.
    m_file = file;
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    m_rect = rect;
    m_rectRotated = rotated;
    // Width and height swap for a rotated region: a rect of 30 x 50 gives a content size of 50 x
    // 30.
    setContentSize(rotated ? Size(rect.size.height, rect.size.width) : rect.size);
}

void Sprite::draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t displayedOpacity) {
    if (!m_texture) return;
    Quad quad;
    quad.texture = m_texture.get();
    quad.source = m_rect;
    quad.sourceRotated = m_rectRotated;
    quad.size = contentSize();
    quad.toTarget = nodeToTarget;
    Rgb tint = color();
    quad.color = Rgba{tint.r, tint.g, tint.b, displayedOpacity};
    quad.blend = m_blend;
    quad.flipX = m_flipX;
    quad.flipY = m_flipY;
    renderer.drawQuad(quad);
}

std::string Sprite::textureFile() const {
    return m_file;
}

std::string Sprite::describe() const {
    std::string text = Node::describe();
    if (m_flipX || m_flipY)
        text += std::string(" flip=(") + (m_flipX ? "1" : "0") + "," + (m_flipY ? "1" : "0") + ")";
    // A picture asked for and not loaded: the line still names it, and nothing is drawn.
    if (!m_texture && !m_file.empty()) text += " missing=1";
    return text;
}

} // namespace engine
