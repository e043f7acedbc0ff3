/*
 * Moves one tool's nodes by the figures of its SpaToolInfo row: the panel sprite, the dragged
 * sprite, which is often that same panel sprite, and an optional companion. A tool is picked up
 * with takeUp or takeItem, moved with follow, and brought back by flyHome or sendBack. No state is
 * kept between calls, so the caller must hold the home that takeUp returns and hand it to flyHome.
 */
#include "spa/SpaToolMotion.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "shell/GameGlobals.h"
#include "spa/SpaShelf.h"

using namespace std::chrono_literals;

namespace {
constexpr engine::Point kParkedSliceOrPad{64564564.0f, 64654.0f};

engine::Point offsetFrom(engine::Point at, engine::Point offset) {
    return at + designPoint(offset.x, offset.y);
}
} // namespace

SpaToolMotion::SpaToolMotion(const SpaToolInfo& info, engine::Sprite* panel, engine::Sprite* dragged,
                             engine::Node* companion)
    : m_info(info), m_panel(panel), m_dragged(dragged), m_companion(companion) {}

// The position is not touched here, so the home must be taken before follow first moves the
// sprite.
engine::Point SpaToolMotion::takeUp() const {
    if (m_info.raised) m_panel->setLocalZOrder(page_z::raised);
    if (m_info.pickTurn) m_panel->runAction(engine::RotateTo::create(0.3s, *m_info.pickTurn));
    if (m_info.mirrored) m_panel->setScaleX(-1);
    return m_panel->position();
}

void SpaToolMotion::takeItem(engine::Point finger) const {
    m_panel->setVisible(false);
    m_dragged->setPosition(finger);
}

void SpaToolMotion::placeCompanion(engine::Point at) const {
    if (m_companion) m_companion->setPosition(offsetFrom(at, m_info.companionOffset));
}

void SpaToolMotion::follow(engine::Point finger) const {
    m_dragged->setPosition(offsetFrom(finger, m_info.dragOffset));
    if (m_companion) m_companion->setPosition(offsetFrom(finger, m_info.companionOffset));
}

void SpaToolMotion::flyHome(engine::Point home) const {
    if (m_info.restImage) m_panel->setTexture(m_info.restImage);
    // A pimple tool's jiggle may still be under way; its leftover would add to the flight
    // and leave the tool beside its home.
    m_panel->stopActionByTag(kJiggleTag);
    m_panel->runAction(engine::Sequence::create(
        {engine::MoveTo::create(engine::Seconds(m_info.flightSeconds), home), engine::Place::create(home)}));
    m_panel->setLocalZOrder(page_z::tool);
    // The mirror is undone by a zero-second scale placed after the turn, so the picture flips only
    // once the 0.3 s rotation has ended.
    if (m_info.mirrored)
        m_panel->runAction(
            engine::Sequence::create({engine::RotateTo::create(0.3s, m_info.restTurn.value_or(0)),
                                      engine::ScaleTo::create(engine::Seconds(0), 1, 1)}));
    else if (m_info.restTurn)
        m_panel->runAction(engine::RotateTo::create(0.3s, *m_info.restTurn));
    if (!m_companion) return;
    engine::Point parked = m_info.companionParked;
    if (m_info.parkedScaled) {
        DesignScale s = getDesignScale();
        parked = {parked.x * s.POSX, parked.y * s.POSY};
    }
    m_companion->setPosition(parked);
}

// Both sequences last 0.3 s: the item lands and is parked far off just as the panel sprite
// reappears, so the two seem to be one object.
void SpaToolMotion::sendBack() const {
    m_dragged->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.3s, m_panel->position()), engine::Place::create(kParkedSliceOrPad)}));
    m_panel->runAction(engine::Sequence::create({engine::DelayTime::create(0.3s), engine::Show::create()}));
    m_dragged->setLocalZOrder(spa_z::floating);
}
