/*
 * Creates autoreleased batches over a texture, which may be null; the capacity is only stored
 * here.
 */
#include "engine/SpriteBatch.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteBatch* SpriteBatch::create(const std::string& file, std::size_t capacity) {
    SpriteBatch* batch = createWithTexture(Director::instance().textureCache().addImage(file), capacity);
    // Keeps the requested name even when addImage gave no texture, in which case createWithTexture
    // left m_file empty.
    batch->m_file = file;
    return batch;
}

SpriteBatch* SpriteBatch::createWithTexture(Texture* texture, std::size_t capacity) {
    SpriteBatch* batch = new SpriteBatch();
    batch->autorelease();
    batch->m_texture = texture;
    batch->m_file = texture ? texture->name() : std::string();
    batch->m_capacity = capacity;
    return batch;
}

} // namespace engine
