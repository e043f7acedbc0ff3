#pragma once

#include <deque>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"

namespace engine {
class Sprite;
} // namespace engine

// The spa's erasing: stamps of the eraser brush drawn with only the alpha channel writable,
// so that each stamp makes its render texture transparent where the stamp is opaque and
// leaves the colours as they are.
//
// Every unit of a stroke gets its stamp, however long the move. So that a fling across the
// whole window does not stall its frame, the stamps of one frame are limited by the pixels
// they cover; what a move brings beyond that waits in a backlog, in order, and is drawn at the
// start of the next frames (newFrame). The brush itself always stands where the stroke's last
// stamp falls, at once, so coverage is marked as if every stamp were drawn.
class EraserStamp {
  public:
    // About 128 of the showers' stamps (0.75 of a 128-pixel picture) a frame: a drag of up to
    // 7,000 units a second never waits.
    static constexpr float kPixelsPerFrame = 128 * 96 * 96;
    // The backlog never holds more than this many frames' shares: beyond it the oldest are
    // drawn at once, so endless flings cannot pile stamps up.
    static constexpr float kMostFramesWaiting = 8;

    // Stamps made after `eraserBrush`'s picture; the brush itself stays where it is parked.
    explicit EraserStamp(engine::Sprite* eraserBrush, float pixelsPerFrame = kPixelsPerFrame);

    // One stroke of a finger moved from `previous` to `current` (layer coordinates): one stamp
    // per unit of the way, from current back towards previous, each at `offset` from its point
    // and turned to a random whole angle, drawn into `target` as far as this frame's share
    // allows (the rest waits). A move of 1 unit or less stamps nothing. The brush is left
    // where the last stamp stands. Returns the stamps of the stroke.
    int eraseStroke(engine::RenderTexture* target, engine::Point current, engine::Point previous,
                    engine::Point offset);
    // A new frame: its share of stamps goes to the backlog first.
    void newFrame();
    // Draws the whole backlog now, whatever the frame's share (before the picture is read).
    void flush();
    // Drops the stamps still waiting for `target` (its picture is cleared or taken afresh).
    void forget(const engine::RenderTexture* target);
    // Stamps waiting for a later frame.
    std::size_t backlog() const { return m_backlog.size(); }

    // The fixed grid that finishes a mask: 30 x 30 stamps, 15 apart, from (191, 301), at the
    // brush's scale and angle; drawn like a stroke, by frame shares.
    void eraseMaskGrid(engine::RenderTexture* target);

    engine::Sprite* brush() const { return m_brush; }

  private:
    struct Pending {
        engine::RefPtr<engine::RenderTexture> target;
        engine::Point at;
        float rotation;
        float scale;
    };
    // Draws waiting stamps, oldest first, while the frame's share lasts (or all of them).
    void drawBacklog(bool whole);
    // One stamp into the picture being drawn, with the brush's blend function.
    void drawOne(const Pending& pending);
    float stampPixels(float scale) const;

    engine::Sprite* m_brush;
    engine::RefPtr<engine::Sprite> m_stamp;
    std::deque<Pending> m_backlog;
    float m_backlogPixels = 0;
    float m_pixelsPerFrame;
    float m_pixelsThisFrame = 0;
};
