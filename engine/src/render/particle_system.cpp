/*
 * Turns a particle description into a running emitter: initWithDescription() reads the settings,
 * many of them as a base with a variance, emitParticle() draws one particle from them, and
 * advance() moves it by rates fixed at birth. update() drives both while the node is entered: it
 * emits first, then checks the duration, then ages and removes particles. draw() turns the live
 * ones into textured quads and relies on visit() having stored the parent's transform. The
 * particle list, the active flag and the emission counter are the state these steps share;
 * stopping leaves live particles to run out, while resetting drops them.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Director.h"
#include "engine/GLBlend.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/PropertyListCache.h"
#include "engine/Random.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "unit_color.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// -1 .. 1 from the C library's stream, as the game's own random draws come.
float minusOneToOne() {
    return float(double(Random::lrand48()) / 2147483647.0 * 2.0 - 1.0);
}

// A number from the description; absent or not finite gives `fallback`.
float number(const PlistValue& description, const char* key, float fallback = 0) {
    const PlistValue* value = description.find(key);
    if (!value) return fallback;
    double read = value->asReal(fallback);
    // Magnitudes of 1e30 and up count as unusable too: 1e300 is a finite double but does not fit
    // in a float.
    return std::isfinite(read) && std::abs(read) < 1e30 ? float(read) : fallback;
}

// The first of two spellings present; descriptions in the wild write both.
float numberEither(const PlistValue& description, const char* key, const char* otherKey) {
    return description.find(key) ? number(description, key) : number(description, otherKey);
}

float clampUnit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

float ParticleSystem::Spread::draw() const {
    // With no variance nothing is taken from the random stream, so giving a setting a variance
    // shifts the numbers that later draws receive. A base of 10 with variance 3 gives 7 to 13.
    return variance == 0 ? base : base + variance * minusOneToOne();
}

ParticleSystem* ParticleSystem::create(const std::string& file) {
    // NOTE: the game makes a system from the same file at every sparkle; the file is read, and
    // what is wrong with it said, at its first use only.
    PropertyListCache& lists = Director::instance().propertyLists();
    // Has to be asked before load(); afterwards a first use would look like a repeat and its
    // faults would go unreported.
    bool firstUse = !lists.has(file);
    const PlistValue& description = lists.load(file);
    auto* system = new ParticleSystem();
    system->autorelease();
    // A missing or malformed file has been logged by the loader; the system stays empty.
    if (description.isDictionary())
        system->initWithDescription(description, file, firstUse);
    else if (!description.isNone() && firstUse)
        log("ParticleSystem: \"%s\" is not a particle description", file.c_str());
    system->m_file = file;
    return system;
}

ParticleSystem* ParticleSystem::createWithDescription(const PlistValue& description,
                                                      const std::string& label) {
    auto* system = new ParticleSystem();
    system->autorelease();
    if (description.isDictionary())
        system->initWithDescription(description, label);
    else
        log("ParticleSystem: \"%s\" is not a particle description", label.c_str());
    system->m_file = label;
    return system;
}

ParticleSystem::ParticleSystem() {
    setAnchorPoint(Point(0.5f, 0.5f));
}

// Missing numbers mostly read as 0, and the result is true whatever the description holds.
// `report` decides about messages only; the values chosen are the same either way.
bool ParticleSystem::initWithDescription(const PlistValue& d, const std::string& label, bool report) {
    float max = number(d, "maxParticles");
    // Clamped as a float first, because converting a float beyond int's range is undefined; 12.9
    // becomes 12.
    m_maxParticles = int(std::clamp(max, 0.0f, float(kMaxParticlesLimit)));
    m_duration = number(d, "duration", kDurationForever);
    // A negative duration means endless and is folded into the one value that update() compares
    // against.
    if (m_duration < 0) m_duration = kDurationForever;
    m_life = {std::max(0.0f, number(d, "particleLifespan")), number(d, "particleLifespanVariance")};
    m_speed = {number(d, "speed"), number(d, "speedVariance")};
    m_angle = {number(d, "angle"), number(d, "angleVariance")};
    m_gravity = Point(number(d, "gravityx"), number(d, "gravityy"));
    m_radialAcceleration = {number(d, "radialAcceleration"),
                            numberEither(d, "radialAccelVariance", "radialAccelerationVariance")};
    m_tangentialAcceleration = {number(d, "tangentialAcceleration"),
                                numberEither(d, "tangentialAccelVariance", "tangentialAccelerationVariance")};
    auto color = [&](const char* prefix) {
        std::string p = prefix;
        auto one = [&](const char* name) {
            return Spread{number(d, (p + "Color" + name).c_str()),
                          number(d, (p + "ColorVariance" + name).c_str())};
        };
        return ColorSpread{one("Red"), one("Green"), one("Blue"), one("Alpha")};
    };
    m_startColor = color("start");
    m_finishColor = color("finish");
    m_startSize = {number(d, "startParticleSize"), number(d, "startParticleSizeVariance")};
    m_finishSize = {number(d, "finishParticleSize"), number(d, "finishParticleSizeVariance")};
    // NOTE: -1 is the description's way of saying "stay at the start size".
    m_keepStartSize = m_finishSize.base == -1;
    m_startSpin = {number(d, "rotationStart"), number(d, "rotationStartVariance")};
    m_finishSpin = {number(d, "rotationEnd"), number(d, "rotationEndVariance")};
    m_sourceVariance = Point(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    m_mode = number(d, "emitterType") == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    m_startRadius = {number(d, "maxRadius"), number(d, "maxRadiusVariance")};
    m_finishRadius = {number(d, "minRadius"), number(d, "minRadiusVariance")};
    m_rotatePerSecond = {number(d, "rotatePerSecond"), number(d, "rotatePerSecondVariance")};
    m_emissionRate = number(d, "emissionRate");
    // Without a rate of its own, the system emits enough to keep itself about full: 100 particles
    // living 2 seconds give 50 a second. With a lifespan of 0 the rate ends at 0 and update()
    // emits nothing.
    if (m_emissionRate <= 0 && m_life.base > 0) m_emissionRate = float(m_maxParticles) / m_life.base;
    m_emissionRate = std::max(0.0f, m_emissionRate);

    auto factor = [&](const char* key, BlendFactor fallback) {
        const PlistValue* value = d.find(key);
        if (!value) return fallback;
        std::optional<BlendFactor> known = blendFactorFromGL(value->asInteger(-1));
        if (known || !report) return known.value_or(fallback);
        log("ParticleSystem: \"%s\": %s %s is not a GL blend factor; using the usual blending", label.c_str(),
            key, value->asString().c_str());
        return fallback;
    };
    BlendFunc usual = BlendFunc::normal();
    m_blend = {factor("blendFuncSource", usual.src), factor("blendFuncDestination", usual.dst)};

    m_textureFile = d["textureFileName"].asString();
    if (!m_textureFile.empty())
        m_texture = Director::instance().textureCache().addImage(m_textureFile); // logs a bad file
    else if (report)
        log("ParticleSystem: \"%s\" names no texture; particles are not drawn", label.c_str());

    if (m_maxParticles == 0 && report) log("ParticleSystem: \"%s\" allows no particles", label.c_str());
    m_particles.reserve(std::size_t(m_maxParticles));
    m_active = m_maxParticles > 0;
    return true;
}

void ParticleSystem::setTexture(Texture* texture) {
    m_texture = texture;
    m_textureFile = texture ? texture->name() : std::string();
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    m_particles.clear();
    m_active = m_maxParticles > 0;
    m_elapsed = 0;
    m_emitCounter = 0;
}

// Updates are tied to being entered, so particles freeze while the node is outside a running scene
// and carry on when it returns.
void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Fixes a particle's starting values and its change per second, so that advance() has little more
// to do than add. Most rates divide by the lifespan: a size going from 10 to 40 over 1.5 seconds
// grows by 20 a second.
void ParticleSystem::emitParticle() {
    Particle p;
    p.timeToLive = std::max(0.0f, m_life.draw());
    // Nothing is emitted for a lifespan drawn as 0 or less, which also keeps the divisions below
    // from dividing by zero.
    if (p.timeToLive <= 0) return;
    p.emittedAt = position();
    p.offset = Point(m_sourceVariance.x * minusOneToOne(), m_sourceVariance.y * minusOneToOne());
    p.position = p.offset;

    const Spread* starts[4] = {&m_startColor.r, &m_startColor.g, &m_startColor.b, &m_startColor.a};
    const Spread* finishes[4] = {&m_finishColor.r, &m_finishColor.g, &m_finishColor.b, &m_finishColor.a};
    for (int i = 0; i < 4; ++i) {
        // Clamping both ends before working out the rate keeps the fade between them inside 0 to
        // 1.
        float start = clampUnit(starts[i]->draw());
        float finish = clampUnit(finishes[i]->draw());
        p.color[i] = start;
        p.colorDelta[i] = (finish - start) / p.timeToLive;
    }
    p.size = std::max(0.0f, m_startSize.draw());
    float finishSize = m_keepStartSize ? p.size : std::max(0.0f, m_finishSize.draw());
    p.sizeDelta = (finishSize - p.size) / p.timeToLive;
    p.rotation = m_startSpin.draw();
    p.rotationDelta = (m_finishSpin.draw() - p.rotation) / p.timeToLive;

    float direction = m_angle.draw() * kRadiansPerDegree;
    if (m_mode == EmitterMode::Gravity) {
        float speed = m_speed.draw();
        p.velocity = Point(std::cos(direction), std::sin(direction)) * speed;
        p.radialAcceleration = m_radialAcceleration.draw();
        p.tangentialAcceleration = m_tangentialAcceleration.draw();
    } else {
        p.angle = direction;
        p.radius = m_startRadius.draw();
        p.radiusDelta = (m_finishRadius.draw() - p.radius) / p.timeToLive;
        p.angleDelta = m_rotatePerSecond.draw() * kRadiansPerDegree;
        p.position = p.offset + Point(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    m_particles.push_back(p);
}

// Expects update() to have lowered timeToLive and found it still positive; that is why colours and
// sizes do not run past their finish values.
void ParticleSystem::advance(Particle& p, float dt) const {
    if (m_mode == EmitterMode::Gravity) {
        // Radial acceleration pushes away from the emitter, tangential turns about it.
        Point radial;
        float length = p.position.length();
        // At the emitter itself there is no direction, so `radial` stays zero and gravity alone
        // acts; dividing by the length would give NaN.
        if (length > 0) radial = p.position / length;
        Point tangential(-radial.y, radial.x);
        Point acceleration =
            radial * p.radialAcceleration + tangential * p.tangentialAcceleration + m_gravity;
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
    } else {
        p.angle += p.angleDelta * dt;
        p.radius += p.radiusDelta * dt;
        p.position = p.offset + Point(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    for (int i = 0; i < 4; ++i)
        p.color[i] += p.colorDelta[i] * dt;
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
}

void ParticleSystem::update(Seconds dt) {
    float seconds = std::max(0.0f, dt.count());
    if (m_active && m_emissionRate > 0) {
        float interval = 1.0f / m_emissionRate;
        // Time only banks up while there is room, so a full system does not burst later.
        if (m_particles.size() < std::size_t(m_maxParticles)) m_emitCounter += seconds;
        // The remainder carries over, which keeps the rate independent of frame length: at 50 a
        // second the interval is 0.02, and a first step of 0.05 emits two and leaves 0.01.
        while (m_particles.size() < std::size_t(m_maxParticles) && m_emitCounter >= interval) {
            emitParticle();
            // Charged even when emitParticle() produced nothing, otherwise a lifespan of 0 would
            // keep this loop from ending.
            m_emitCounter -= interval;
        }
    }
    if (m_active) {
        m_elapsed += seconds;
        // Checked after emission, so the step that reaches the duration still emits.
        if (m_duration != kDurationForever && m_elapsed >= m_duration) stopSystem();
    }
    // `i` moves on only past a survivor: after a removal the same slot may hold a particle not yet
    // aged in this step. Particles emitted above are aged by the whole step as well.
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= seconds;
        if (p.timeToLive > 0) {
            advance(p, seconds);
            ++i;
        } else {
            // Order among particles does not matter to the picture's meaning; swap-remove is cheap.
            p = m_particles.back();
            m_particles.pop_back();
        }
    }
    if (m_autoRemoveOnFinish && isFinished() && parent()) {
        // NOTE: the parent may hold the last reference; keep this alive until we are out.
        RefPtr<ParticleSystem> self(this);
        removeFromParent(true);
    }
}

void ParticleSystem::visit(Renderer& renderer, const Affine& parentToTarget, std::uint8_t parentOpacity) {
    // Stored before Node::visit(), since draw() receives only the node's own transform and needs
    // the parent's for Free particles.
    m_parentToTarget = parentToTarget;
    Node::visit(renderer, parentToTarget, parentOpacity);
}

void ParticleSystem::draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t displayedOpacity) {
    if (!m_texture || m_particles.empty() || displayedOpacity == 0) return;
    Quad quad;
    quad.texture = m_texture.get();
    quad.size = m_texture->size();
    quad.source = Rect(Point(), quad.size);
    quad.blend = m_blend;
    // The longer side becomes the particle's size and the proportions are kept: a 64 by 32 texture
    // at size 16 is scaled by 0.25 to 16 by 8.
    float side = std::max(quad.size.width, quad.size.height);
    if (side <= 0) return;
    Affine centre = Affine::translation(-quad.size.width / 2, -quad.size.height / 2);
    Affine toParent = nodeToParentTransform();
    // A transparent particle changes nothing under the usual destination factors.
    bool skipTransparent = m_blend.dst == BlendFactor::One || m_blend.dst == BlendFactor::OneMinusSrcAlpha;
    for (const Particle& p : m_particles) {
        Affine origin = nodeToTarget;
        if (m_positionType == PositionType::Free) {
            // Where the emitter was then, in the parent's space, with its present rotation and scale.
            Point shift = p.emittedAt - position();
            // The shift cancels the emitter's movement since birth: emitted at (100, 50) with the
            // emitter now at (130, 50), it is (-30, 0), and the particle does not follow the
            // emitter.
            origin = m_parentToTarget * Affine::translation(shift.x, shift.y) * toParent;
        }
        float scale = p.size / side;
        // Applied from right to left: centre the picture, scale, rotate, move to the particle's
        // place, then go to the target.
        quad.toTarget = origin * Affine::translation(p.position.x, p.position.y) *
                        Affine::rotationClockwise(p.rotation) * Affine::scaling(scale, scale) * centre;
        quad.color = {unitToByte(p.color[0]), unitToByte(p.color[1]), unitToByte(p.color[2]),
                      std::uint8_t(std::lround(clampUnit(p.color[3]) * float(displayedOpacity)))};
        if (quad.color.a == 0 && skipTransparent) continue;
        renderer.drawQuad(quad);
    }
}

std::string ParticleSystem::describe() const {
    return Node::describe() + " file=\"" + m_file + "\" live=" + std::to_string(m_particles.size());
}

} // namespace engine
