/*
 * Maps file names to decoded textures and checks new ones against a memory budget. addImage
 * answers from the map or loads the PNG; the accept callback judges the declared size and calls
 * makeRoomFor, which evicts textures that only the cache still holds. Removal and eviction tell
 * the watchers through Texture::released, even though the object itself may live on.
 */
#include "engine/TextureCache.h"

#include <string>

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

namespace {

std::size_t decodedBytesOf(std::size_t width, std::size_t height) {
    return width * height * 4;
}

std::size_t decodedBytesOf(const Texture& texture) {
    return decodedBytesOf(std::size_t(texture.pixelWidth()), std::size_t(texture.pixelHeight()));
}

std::string megabytes(std::size_t bytes) {
    // Rounds up to a whole MB: 1 byte reads as 1 MB, 1048577 bytes as 2 MB.
    return std::to_string((bytes + (std::size_t(1) << 20) - 1) >> 20) + " MB";
}

} // namespace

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
    // Decided from the header alone: a hostile file may declare far more than it holds.
    auto accept = [this](int width, int height, std::string& why) {
        if (width > kMaxSide || height > kMaxSide) {
            why = "image of " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels is refused: a texture may have at most " + std::to_string(kMaxSide) + " a side";
            return false;
        }
        std::size_t bytes = decodedBytesOf(std::size_t(width), std::size_t(height));
        if (!makeRoomFor(bytes)) {
            why = "image of " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels is refused: its " + megabytes(bytes) +
                  " decoded would take the cached pictures (" + megabytes(decodedBytes()) +
                  ") past their budget of " + megabytes(m_budgetBytes);
            return false;
        }
        return true;
    };
    std::string error;
    std::optional<Image> image = Image::loadPng(path, &error, accept);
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
    // This reference keeps the texture alive through the watcher call, after the map has let go of
    // it.
    RefPtr<Texture> gone = std::move(found->second);
    m_textures.erase(found);
    Texture::released(*gone);
}

void TextureCache::removeAllTextures() {
    std::map<std::string, RefPtr<Texture>> gone;
    // Emptied before the watchers run, so a lookup made by one of them finds nothing, and changes
    // to m_textures cannot disturb the loop.
    gone.swap(m_textures);
    for (const auto& [file, texture] : gone)
        Texture::released(*texture);
}

std::size_t TextureCache::decodedBytes() const {
    std::size_t total = 0;
    for (const auto& [file, texture] : m_textures)
        total += decodedBytesOf(*texture);
    return total;
}

bool TextureCache::makeRoomFor(std::size_t bytes) {
    // A picture larger than the whole budget is refused before anything is evicted for it.
    if (bytes > m_budgetBytes) return false;
    std::size_t held = decodedBytes();
    // Goes in file name order, not by age, and stops as soon as the new picture fits. With a
    // budget of 100, 90 held and 30 wanted, at least 20 must go; textures already evicted stay out
    // even if that much cannot be freed.
    for (auto entry = m_textures.begin(); entry != m_textures.end() && held + bytes > m_budgetBytes;) {
        // Only the cache's own reference left: no sprite, animation or frame of this one uses it.
        if (entry->second->referenceCount() != 1) {
            ++entry;
            continue;
        }
        held -= decodedBytesOf(*entry->second);
        // NOTE: kept alive to the end of the frame, so that a pointer the caller got from the
        // cache earlier in this frame stays good.
        entry->second->retain();
        // The count went from 1 to 2 with the retain; the erase takes it back to 1, and the pool's
        // drain gives up the last.
        entry->second->autorelease();
        Texture::released(*entry->second);
        entry = m_textures.erase(entry);
    }
    return held + bytes <= m_budgetBytes;
}

} // namespace engine
