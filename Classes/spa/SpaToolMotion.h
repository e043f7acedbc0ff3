#pragma once

#include "engine/Math.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

struct SpaToolInfo;

// How one spa tool's sprites move, as its shelf row says: taken up from its page, following
// the finger, flying home or sent back onto its panel sprite. It knows nothing of the face:
// the scene's handlers do the treatment around these moves.
class SpaToolMotion {
  public:
    // A pimple tool's jiggle; a flight home stops it first.
    static constexpr int kJiggleTag = 7302;

    // `panel` lies on the page; `dragged` follows the finger (the panel sprite itself, or a
    // slice, pad or strip); `companion` goes along (water, probe, particle; may be null).
    SpaToolMotion(const SpaToolInfo& info, engine::Sprite* panel, engine::Sprite* dragged,
                  engine::Node* companion);

    // Taken up from the page: raised, turned and mirrored as the row says; returns its home.
    engine::Point takeUp() const;
    // A slice or pad taken: the panel sprite hides, the item comes to `finger`.
    void takeItem(engine::Point finger) const;
    // The companion at its offset from `at` (the showers' water, the spray's mist at pick-up).
    void placeCompanion(engine::Point at) const;
    // The dragged sprite and its companion at their offsets from `finger`.
    void follow(engine::Point finger) const;
    // Back to `home`: the picture, the flight, the turn back, the companion parked.
    void flyHome(engine::Point home) const;
    // The slice or pad flies onto its panel sprite and is parked; the panel sprite shows again
    // as it lands.
    void sendBack() const;

  private:
    const SpaToolInfo& m_info;
    engine::Sprite* m_panel;
    engine::Sprite* m_dragged;
    engine::Node* m_companion;
};
