#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Time.h"

namespace engine {

class PlistValue;
class Texture;

// A node that emits and ages textured particles, as a particle description says.
//
// Descriptions are property lists with the common particle keys: duration (seconds, -1 for
// ever), maxParticles, emissionRate (else maxParticles / particleLifespan), particleLifespan,
// speed, angle (degrees, 90 is up), gravityx/gravityy, radialAcceleration,
// tangentialAcceleration, start/finish colours (startColorRed ... finishColorAlpha, 0..1),
// startParticleSize/finishParticleSize (-1 keeps the start size), rotationStart/rotationEnd,
// sourcePositionVariancex/y, each with its ...Variance; emitterType 0 (gravity) or 1 (radial,
// with maxRadius, minRadius, rotatePerSecond); textureFileName, found on the search paths;
// blendFuncSource/blendFuncDestination as GL factor numbers.
//
// Emission and ageing run in the per-frame update while the system is in a running scene;
// every random draw goes through engine::Random. Position, rotation and scale act as on any
// node. A system keeps emitting wherever it is, parked far away included (drawing then costs
// only the clipping). A missing or unreadable description gives a system that never emits.
class ParticleSystem : public Node {
  public:
    // How particles follow the emitter once emitted.
    enum class PositionType {
        Free,    // they stay where they were emitted, in the parent's space: trails behind a moving emitter
        Grouped, // they move with the emitter
    };
    enum class EmitterMode { Gravity, Radius };
    static constexpr float kDurationForever = -1;
    // Upper bound on maxParticles, against descriptions that ask for absurd counts.
    static constexpr int kMaxParticlesLimit = 10000;

    // The description in `file` (search paths, read once per director); never null: a bad file
    // logs, at its first use only, and emits nothing.
    static ParticleSystem* create(const std::string& file);
    // The description already read; `label` names it in log lines.
    static ParticleSystem* createWithDescription(const PlistValue& description, const std::string& label);

    // Emitting now: from creation (or resetSystem) until the duration has passed or stopSystem.
    bool isActive() const { return m_active; }
    // Stops emitting; living particles age out.
    void stopSystem();
    // Drops every particle and emits again from the start of the duration.
    void resetSystem();
    // Not emitting any more and no particle left.
    bool isFinished() const { return !m_active && m_particles.empty(); }

    // Removes the system from its parent (with clean-up) once it is finished.
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }

    // Particles alive now, and the most that may live at once (the description's maxParticles).
    std::size_t particleCount() const { return m_particles.size(); }
    int totalParticles() const { return m_maxParticles; }
    // Seconds of emission, or kDurationForever.
    float duration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    // Particles per second.
    float emissionRate() const { return m_emissionRate; }
    void setEmissionRate(float perSecond) { m_emissionRate = perSecond; }
    // Gravity or radius mode, as the description's emitterType says.
    EmitterMode emitterMode() const { return m_mode; }
    // Free particles (the default) stay behind a moving emitter; grouped ones move with it.
    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType positionType() const { return m_positionType; }

    // The picture every particle draws, centred and scaled to the particle's size; null draws nothing.
    void setTexture(Texture* texture);
    Texture* texture() const { return m_texture.get(); }
    // How particles blend, as the description's blendFuncSource/Destination say unless changed.
    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc blendFunc() const { return m_blend; }
    // The description's file as given to create (or its label).
    const std::string& descriptionFile() const { return m_file; }

    void onEnter() override;
    void onExit() override;
    void update(Seconds dt) override;
    void visit(Renderer& renderer, const Affine& parentToTarget, std::uint8_t parentOpacity) override;
    void draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t displayedOpacity) override;
    const char* typeName() const override { return "ParticleSystem"; }
    // The node's line, with the description's file and the particles alive.
    std::string describe() const override;
    std::string textureFile() const override { return m_textureFile; }

  protected:
    ParticleSystem();
    // `report`: log what is wrong with the description (once per file, not per system).
    bool initWithDescription(const PlistValue& description, const std::string& label, bool report = true);

  private:
    // A base value and how far a draw may stray from it either way.
    struct Spread {
        float base = 0;
        float variance = 0;
        float draw() const;
    };
    struct ColorSpread {
        Spread r, g, b, a;
    };
    struct Particle {
        Point position;      // from the emitter's origin, in the emitter's units
        Point emittedAt;     // the emitter's position in its parent's space when emitted
        float color[4] = {}; // 0..1, straight
        float colorDelta[4] = {};
        float size = 0, sizeDelta = 0;
        float rotation = 0, rotationDelta = 0;
        float timeToLive = 0;
        // Gravity mode
        Point velocity;
        float radialAcceleration = 0, tangentialAcceleration = 0;
        // Radius mode (radians)
        float angle = 0, angleDelta = 0, radius = 0, radiusDelta = 0;
        Point offset;
    };

    void emitParticle();
    void advance(Particle& p, float dt) const;

    std::string m_file;
    std::string m_textureFile;
    RefPtr<Texture> m_texture;
    BlendFunc m_blend = BlendFunc::normal();
    EmitterMode m_mode = EmitterMode::Gravity;
    PositionType m_positionType = PositionType::Free;
    int m_maxParticles = 0;
    float m_duration = kDurationForever;
    float m_emissionRate = 0;
    Spread m_life, m_speed, m_angle, m_radialAcceleration, m_tangentialAcceleration;
    Spread m_startSize, m_finishSize, m_startSpin, m_finishSpin;
    Spread m_startRadius, m_finishRadius, m_rotatePerSecond;
    ColorSpread m_startColor, m_finishColor;
    bool m_keepStartSize = false;
    Point m_gravity;
    Point m_sourceVariance;

    std::vector<Particle> m_particles;
    bool m_active = false;
    bool m_autoRemoveOnFinish = false;
    float m_elapsed = 0;
    float m_emitCounter = 0;
    Affine m_parentToTarget; // as of the visit in progress
};

} // namespace engine
