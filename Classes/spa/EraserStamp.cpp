/*
 * Turns finger moves into queued brush stamps and draws them into render textures under a
 * per-frame pixel budget. eraseStroke and eraseMaskGrid append to one queue, and drawBacklog
 * empties it from the front, adding to the frame's count what each stamp covers. newFrame has to
 * run every frame: without it the count never returns to zero, and stamps wait until the backlog
 * passes its limit.
 */
#include "spa/EraserStamp.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "spa/SpaTables.h"

// The stamp is a second sprite on the brush's texture, so drawing late stamps never moves the
// brush. The brush is held by a plain pointer and must outlive this object.
EraserStamp::EraserStamp(engine::Sprite* eraserBrush, float pixelsPerFrame)
    : m_brush(eraserBrush), m_stamp(engine::Sprite::createWithTexture(eraserBrush->texture())),
      m_pixelsPerFrame(pixelsPerFrame) {}

// Call between the target's begin and end. Position, angle and scale date from the stroke, but the
// blend function is read from the brush at drawing time.
void EraserStamp::drawOne(const Pending& pending) {
    m_stamp->setPosition(pending.at);
    m_stamp->setRotation(pending.rotation);
    m_stamp->setBlendFunc(m_brush->blendFunc());
    m_stamp->setScale(pending.scale);
    engine::setColorMask(engine::ColorMask::alphaOnly());
    m_stamp->visit();
    // Without this, whatever is drawn next would write alpha alone.
    engine::setColorMask(engine::ColorMask::all());
    m_pixelsThisFrame += stampPixels(pending.scale);
}

float EraserStamp::stampPixels(float scale) const {
    engine::Size size = m_stamp->contentSize();
    // At least 1, so that even a stamp of scale 0 uses up some of the budget.
    return std::max(1.0f, size.width * size.height * scale * scale);
}

int EraserStamp::eraseStroke(engine::RenderTexture* target, engine::Point current, engine::Point previous,
                             engine::Point offset) {
    float dx = previous.x - current.x;
    float dy = previous.y - current.y;
    float distance = std::sqrt(dx * dx + dy * dy);
    // Also keeps the division by `distance` below away from zero.
    if (distance <= 1) return 0;
    int stamps = int(distance);
    float scale = m_brush->scale();
    for (int i = 0; i < stamps; ++i) {
        // A move of 3.5 units gives 3 stamps, at t = 0, 0.29 and 0.57, so the `previous` end
        // itself gets none.
        float t = float(i) / distance;
        m_brush->setPosition(current.x + dx * t + offset.x, current.y + dy * t + offset.y);
        m_brush->setRotation(float(engine::Random::rand() % 360));
        m_backlog.push_back(
            {engine::RefPtr<engine::RenderTexture>(target), m_brush->position(), m_brush->rotation(), scale});
        m_backlogPixels += stampPixels(scale);
    }
    drawBacklog(false);
    return stamps;
}

void EraserStamp::newFrame() {
    m_pixelsThisFrame = 0;
    drawBacklog(false);
}

void EraserStamp::flush() {
    drawBacklog(true);
}

void EraserStamp::forget(const engine::RenderTexture* target) {
    std::erase_if(m_backlog, [target](const Pending& pending) { return pending.target.get() == target; });
    // Summed afresh from what is left, which also sheds any rounding error built up in the running
    // total.
    m_backlogPixels = 0;
    for (const Pending& pending : m_backlog)
        m_backlogPixels += stampPixels(pending.scale);
}

void EraserStamp::drawBacklog(bool whole) {
    auto more = [&] {
        // Tested before each stamp, so the last one may overshoot the share. At 96 x 96 pixels a
        // stamp, the default share is 128 stamps and the backlog limit 8 * 128 = 1024.
        return !m_backlog.empty() && (whole || m_pixelsThisFrame < m_pixelsPerFrame ||
                                      m_backlogPixels > kMostFramesWaiting * m_pixelsPerFrame);
    };
    while (more()) {
        engine::RenderTexture* target = m_backlog.front().target.get();
        target->begin();
        // One pass per run of stamps for the same picture.
        while (more() && m_backlog.front().target.get() == target) {
            drawOne(m_backlog.front());
            m_backlogPixels -= stampPixels(m_backlog.front().scale);
            m_backlog.pop_front();
        }
        target->end();
        engine::flushRenderer();
    }
}

void EraserStamp::eraseMaskGrid(engine::RenderTexture* target) {
    // NOTE: the grid joins the backlog like any stroke: every caller clears the picture right
    // after, which drops what still waits, so the 900 stamps cost nothing then.
    float scale = m_brush->scale();
    for (int column = 0; column < kMaskGridSide; ++column)
        for (int row = 0; row < kMaskGridSide; ++row) {
            // The brush really moves, and ends on the last cell, (191 + 29 * 15, 301 + 29 * 15) =
            // (626, 736).
            m_brush->setPosition(kMaskGridFirstX + kMaskGridStep * float(column),
                                 kMaskGridFirstY + kMaskGridStep * float(row));
            m_backlog.push_back({engine::RefPtr<engine::RenderTexture>(target), m_brush->position(),
                                 m_brush->rotation(), scale});
            m_backlogPixels += stampPixels(scale);
        }
    drawBacklog(false);
}
