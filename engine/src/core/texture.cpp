#include "engine/Texture.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// NOTE: never destroyed: renderers and textures held in statics go at exit, in any order,
// and still add, remove and tell watchers then.
std::vector<TextureWatcher*>& watchers() {
    static auto* list = new std::vector<TextureWatcher*>();
    return *list;
}

} // namespace

Texture* Texture::create(Image image, std::string name) {
    Texture* texture = new Texture(std::move(image), std::move(name));
    texture->autorelease();
    return texture;
}

Texture::Texture(Image image, std::string name) : m_image(std::move(image)), m_name(std::move(name)) {}

Texture::~Texture() {
    released(*this);
}

void Texture::addWatcher(TextureWatcher* watcher) {
    if (std::find(watchers().begin(), watchers().end(), watcher) == watchers().end())
        watchers().push_back(watcher);
}

void Texture::removeWatcher(TextureWatcher* watcher) {
    std::erase(watchers(), watcher);
}

void Texture::released(const Texture& texture) {
    // A copy: a watcher may go away while being told.
    std::vector<TextureWatcher*> told = watchers();
    for (TextureWatcher* watcher : told)
        watcher->textureReleased(texture);
}

} // namespace engine
