/*
 * Plays a list of textures on a sprite. An animation holds the frames and their delay; the action
 * that plays it turns its progress into a frame index and sets the sprite's texture only when that
 * index changes.
 */
#include "engine/Animation.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace engine {

Animation::Animation(Seconds delayPerFrame) : m_delay(std::max(delayPerFrame, Seconds(0))) {}

Animation* Animation::create(const std::vector<std::string>& files, Seconds delayPerFrame) {
    auto* animation = new Animation(delayPerFrame);
    animation->autorelease();
    for (const std::string& file : files)
        animation->addFrame(file);
    return animation;
}

Animation* Animation::createWithTextures(const std::vector<Texture*>& textures, Seconds delayPerFrame) {
    auto* animation = new Animation(delayPerFrame);
    animation->autorelease();
    for (Texture* texture : textures)
        animation->addFrame(texture);
    return animation;
}

void Animation::addFrame(const std::string& file) {
    addFrame(Director::instance().textureCache().addImage(file));
}

void Animation::addFrame(Texture* texture) {
    m_frames.emplace_back(texture);
}

Texture* Animation::frame(std::size_t index) const {
    return index < m_frames.size() ? m_frames[index].get() : nullptr;
}

// The duration is read once, here, while the frame count is read on every update. Frames added to
// the animation later therefore share the old duration.
Animate::Animate(Animation* animation) : IntervalAction(animation->duration()), m_animation(animation) {}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate: the animation is null");
        return nullptr;
    }
    return autoreleased(new Animate(animation));
}

Animate* Animate::clone() const {
    // The clone shares the animation object and takes its duration afresh.
    return create(m_animation.get());
}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    if (!m_sprite)
        log("Animate: the node is a %s, not a sprite; the animation shows nothing", target->typeName());
    // No frame has index -1, so the first update after a start sets a texture even for frame 0.
    m_shown = -1;
}

void Animate::update(float t) {
    const std::size_t count = m_animation->frameCount();
    if (!m_sprite || count == 0) return;
    // NOTE: the small bias keeps a frame from starting one step late when t * count lands
    // a hair below a whole number (0.15 s of 0.45 s is 0.3333333).
    const float position = std::clamp(t, 0.0f, 1.0f) * float(count) + 1e-4f;
    // With three frames, t = 0.5 gives position 1.5001 and frame 1. At t = 1 the position is
    // 3.0001, one past the end, and the minimum keeps it on frame 2.
    const int index = std::min(int(count) - 1, int(position));
    if (index == m_shown) return;
    m_shown = index;
    m_sprite->setTexture(m_animation->frame(std::size_t(index)));
}

} // namespace engine
