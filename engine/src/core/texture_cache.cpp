#include "engine/TextureCache.h"

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* cached = textureForKey(file)) return cached;
    if (file.empty()) {
        log("TextureCache: no image file name given");
        return nullptr;
    }
    std::string path = Files::fullPathFor(file);
    if (path.empty()) {
        log("TextureCache: image \"%s\" not found in the search paths", file.c_str());
        return nullptr;
    }
    std::string error;
    std::optional<Image> image = Image::loadPng(path, &error);
    if (!image || image->empty()) {
        log("TextureCache: image \"%s\" cannot be used: %s", file.c_str(),
            error.empty() ? "it holds no pixels" : error.c_str());
        return nullptr;
    }
    Texture* texture = Texture::create(std::move(*image), file);
    m_textures[file] = texture;
    return texture;
}

Texture* TextureCache::textureForKey(const std::string& file) const {
    auto found = m_textures.find(file);
    return found == m_textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& file) {
    auto found = m_textures.find(file);
    if (found == m_textures.end()) return;
    RefPtr<Texture> gone = std::move(found->second);
    m_textures.erase(found);
    Texture::released(*gone);
}

void TextureCache::removeAllTextures() {
    std::map<std::string, RefPtr<Texture>> gone;
    gone.swap(m_textures);
    for (const auto& [file, texture] : gone)
        Texture::released(*texture);
}

} // namespace engine
