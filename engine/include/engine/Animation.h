#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace engine {

class Sprite;

// The frames of a frame animation: textures shown one after the other, each for the same
// delay. Frames made from image files are loaded once, through the texture cache, when they
// are added; a missing file gives an empty frame (the cache logs it).
class Animation : public Ref {
  public:
    // Frames from image files, or from textures (null ones are empty frames), each shown `delayPerFrame`.
    static Animation* create(const std::vector<std::string>& files, Seconds delayPerFrame);
    static Animation* createWithTextures(const std::vector<Texture*>& textures, Seconds delayPerFrame);

    // Appends one frame: the image of `file` through the texture cache, or `texture`.
    void addFrame(const std::string& file);
    void addFrame(Texture* texture);
    // Frames so far, empty ones included.
    std::size_t frameCount() const { return m_frames.size(); }
    // The texture of frame `index` (null for an empty frame or an index out of range).
    Texture* frame(std::size_t index) const;
    // How long each frame shows.
    Seconds delayPerFrame() const { return m_delay; }
    // Every frame once.
    Seconds duration() const { return m_delay * float(m_frames.size()); }

  private:
    explicit Animation(Seconds delayPerFrame);
    std::vector<RefPtr<Texture>> m_frames;
    Seconds m_delay;
};

// Plays an animation on a sprite: frame i shows from i delays after the start until the
// next frame's turn, and the last frame stays shown at the end and when stopped early (the
// picture the sprite had before is not put back). On a node that is not a sprite it only
// takes its time (logged once).
class Animate : public IntervalAction {
  public:
    // Plays `animation` (shared, not copied) once; null (logged) for a null animation.
    static Animate* create(Animation* animation);
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // The frames it plays.
    Animation* animation() const { return m_animation.get(); }
    // The frame shown last by this run, or -1 before the first.
    int currentFrame() const { return m_shown; }

  private:
    explicit Animate(Animation* animation);
    RefPtr<Animation> m_animation;
    Sprite* m_sprite = nullptr; // the target, when it is a sprite
    int m_shown = -1;
};

} // namespace engine
