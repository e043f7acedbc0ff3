#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "engine/Ref.h"
#include "engine/Texture.h"

namespace engine {

// Textures loaded from image files, shared by file name. The director owns one
// (Director::instance().textureCache()). Emptying it only forgets: textures still in use
// live on through their sprites' references.
class TextureCache {
  public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of `file`, loaded through the search paths on first use; null (and one log
    // line naming the file and the reason) when it is missing or not a readable PNG.
    Texture* addImage(const std::string& file);
    // The cached texture of `file`, or null; never loads.
    Texture* textureForKey(const std::string& file) const;
    // Forgets one texture, or all; sprites that use them keep them. The renderer lets go of
    // its prepared copies of them (drawn again, a texture is prepared again).
    void removeTextureForKey(const std::string& file);
    void removeAllTextures();
    // Textures held now.
    std::size_t textureCount() const { return m_textures.size(); }

  private:
    std::map<std::string, RefPtr<Texture>> m_textures;
};

} // namespace engine
