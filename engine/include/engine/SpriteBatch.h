#pragma once

#include <cstddef>
#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

// A node holding many sprites of one texture (bubbles, drops). It draws nothing itself; its
// children draw in the usual order. The capacity is only a first reservation: any number of
// children may be added.
class SpriteBatch : public Node {
  public:
    static constexpr std::size_t kDefaultCapacity = 29;

    // A batch for the image of `file`; a bad file gives a batch without texture (logged once).
    static SpriteBatch* create(const std::string& file, std::size_t capacity = kDefaultCapacity);
    static SpriteBatch* createWithTexture(Texture* texture, std::size_t capacity = kDefaultCapacity);

    // The batch's texture (null after a bad file), and the reservation it was made with.
    Texture* texture() const { return m_texture.get(); }
    std::size_t capacity() const { return m_capacity; }
    const char* typeName() const override { return "SpriteBatch"; }
    std::string textureFile() const override { return m_file; }

  protected:
    SpriteBatch() = default;

  private:
    RefPtr<Texture> m_texture;
    std::string m_file;
    std::size_t m_capacity = kDefaultCapacity;
};

} // namespace engine
