#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class RenderTexture;
class Sprite;
} // namespace engine

// The spa's erasing: stamps of the eraser brush drawn with only the alpha channel writable,
// so that each stamp makes its render texture transparent where the stamp is opaque and
// leaves the colours as they are.
class EraserStamp {
  public:
    // Stamps made after `eraserBrush`'s picture; the brush itself stays where it is parked.
    explicit EraserStamp(engine::Sprite* eraserBrush);

    // Draws one stamp, with the brush's position, rotation, blend function and scale, into
    // the render texture being drawn.
    void stamp();

    // One stroke of a finger moved from `previous` to `current` (layer coordinates): one stamp
    // per unit of the way, from current back towards previous, each at `offset` from its point
    // and turned to a random whole angle, drawn into `target` in one pass. A move of 1 unit or
    // less stamps nothing. The brush is left where the last stamp stood. Returns the stamps.
    int eraseStroke(engine::RenderTexture* target, engine::Point current, engine::Point previous,
                    engine::Point offset);

    // The fixed grid that finishes a mask: 30 x 30 stamps, 15 apart, from (191, 301).
    void eraseMaskGrid(engine::RenderTexture* target);

    engine::Sprite* brush() const { return m_brush; }

  private:
    engine::Sprite* m_brush;
    engine::RefPtr<engine::Sprite> m_stamp;
};
