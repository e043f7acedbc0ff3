#include "spa/EraserStamp.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "spa/SpaTables.h"

EraserStamp::EraserStamp(engine::Sprite* eraserBrush)
    : m_brush(eraserBrush), m_stamp(engine::Sprite::createWithTexture(eraserBrush->texture())) {}

void EraserStamp::stamp() {
    m_stamp->setPosition(m_brush->position());
    m_stamp->setRotation(m_brush->rotation());
    m_stamp->setBlendFunc(m_brush->blendFunc());
    m_stamp->setScale(m_brush->scale());
    engine::setColorMask(engine::ColorMask::alphaOnly());
    m_stamp->visit();
    engine::setColorMask(engine::ColorMask::all());
}

int EraserStamp::eraseStroke(engine::RenderTexture* target, engine::Point current, engine::Point previous,
                             engine::Point offset) {
    target->begin();
    float dx = previous.x - current.x;
    float dy = previous.y - current.y;
    float distance = std::sqrt(dx * dx + dy * dy);
    int stamps = 0;
    if (distance > 1) {
        // NOTE: every unit of the way gets its stamp, however fast the finger went; the
        // renderer is what keeps a long fling inside the frame.
        stamps = int(distance);
        for (int i = 0; i < stamps; ++i) {
            float t = float(i) / distance;
            m_brush->setPosition(current.x + dx * t + offset.x, current.y + dy * t + offset.y);
            m_brush->setRotation(float(engine::Random::rand() % 360));
            stamp();
        }
    }
    target->end();
    engine::flushRenderer();
    return stamps;
}

void EraserStamp::eraseMaskGrid(engine::RenderTexture* target) {
    target->begin();
    engine::setColorMask(engine::ColorMask::alphaOnly());
    for (int column = 0; column < kMaskGridSide; ++column)
        for (int row = 0; row < kMaskGridSide; ++row) {
            m_brush->setPosition(kMaskGridFirstX + kMaskGridStep * column,
                                 kMaskGridFirstY + kMaskGridStep * row);
            m_brush->visit();
        }
    engine::setColorMask(engine::ColorMask::all());
    target->end();
}
