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
//
// Pictures come from outside (the expansion data), so what they may cost is bounded: a picture
// wider or taller than a phone's GPU takes is refused, and the decoded pixels the cache holds
// stay within a budget. A picture that would pass the budget first makes the cache forget the
// textures nobody uses; if that is not enough, it is refused.
class TextureCache {
  public:
    // The largest side, in pixels, of a picture the cache takes.
    static constexpr int kMaxSide = 4096;
    // The decoded bytes (4 a pixel) the cached pictures may hold together: the game's own
    // pictures all together decode to about 101 MB, and a whole session holds at most 80.
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t(128) << 20;

    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of `file`, loaded through the search paths on first use; null (and one log
    // line naming the file and the reason) when it is missing, not a readable PNG, too large
    // or past the budget.
    Texture* addImage(const std::string& file);
    // The cached texture of `file`, or null; never loads.
    Texture* textureForKey(const std::string& file) const;
    // Forgets one texture, or all; sprites that use them keep them. The renderer lets go of
    // its prepared copies of them (drawn again, a texture is prepared again).
    void removeTextureForKey(const std::string& file);
    void removeAllTextures();
    // Textures held now.
    std::size_t textureCount() const { return m_textures.size(); }
    // The decoded bytes of the textures held now.
    std::size_t decodedBytes() const;
    // The budget for decodedBytes(); tests lower it.
    std::size_t budgetBytes() const { return m_budgetBytes; }
    void setBudgetBytes(std::size_t bytes) { m_budgetBytes = bytes; }

  private:
    // Makes room for `bytes` more within the budget by forgetting unused textures; false when
    // even that is not enough.
    bool makeRoomFor(std::size_t bytes);

    std::map<std::string, RefPtr<Texture>> m_textures;
    std::size_t m_budgetBytes = kDefaultBudgetBytes;
};

} // namespace engine
