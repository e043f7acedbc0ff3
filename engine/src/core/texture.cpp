#include "engine/Texture.h"

namespace engine {

Texture* Texture::create(Image image, std::string name) {
    Texture* texture = new Texture(std::move(image), std::move(name));
    texture->autorelease();
    return texture;
}

Texture::Texture(Image image, std::string name) : m_image(std::move(image)), m_name(std::move(name)) {}

} // namespace engine
