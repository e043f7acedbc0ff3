/*
 * Exercises ParticleSystem inside a running scene: a description is built in memory or written to
 * a scratch file, the system made from it goes on a layer, time is stepped, and then particle
 * counts, log lines or pixels of the rendered frame are checked. The shared description gives a
 * single motionless red particle, and tests override a few of its keys so that the expected place,
 * size or count can be worked out by hand. Each call to show() starts a fresh scene, which lets
 * table-driven tests run their cases one after another without leftovers on the layer.
 */
#include "engine/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "engine/Layer.h"
#include "engine/PropertyList.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::pair<std::string, double>>;

// One red particle of 4 x 4 units, emitted at once, that lives for ever and stands still: the
// base the cases below change key by key. An emission rate of 0 means maxParticles / lifespan.
PlistValue description(const Entries& changes = {}) {
    PlistValue d = PlistValue::dictionary();
    // The rate of 1000 a second brings the particle out within a millisecond, and a maximum of 1
    // stops any further one while it lives. Its life of 1000 s is far longer than any test steps.
    const Entries base = {{"duration", -1},
                          {"maxParticles", 1},
                          {"particleLifespan", 1000},
                          {"speed", 0},
                          {"angle", 90},
                          {"startParticleSize", 4},
                          {"finishParticleSize", -1},
                          {"startColorRed", 1},
                          {"emissionRate", 1000},
                          {"startColorAlpha", 1},
                          {"finishColorRed", 1},
                          {"finishColorAlpha", 1},
                          {"blendFuncSource", 1},
                          {"blendFuncDestination", 0x303}};
    for (const auto& [key, value] : base)
        d.set(key, PlistValue::real(value));
    // Applied after the base, so a key given here replaces the base value, and a key the base
    // lacks, such as gravityy, is added.
    for (const auto& [key, value] : changes)
        d.set(key, PlistValue::real(value));
    d.set("textureFileName", PlistValue::string("dot.png"));
    return d;
}

// The box of pixels at least half red, in y-up frame pixels; empty when there are none.
struct Box {
    // The bounds start inside out, so the first red pixel sets all four, and a picture with none
    // leaves x1 below x0.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
    // x1 is the last pixel inside the box, hence the + 1: pixels 198 to 201 have their middle at
    // (198 + 201 + 1) / 2 = 200.
    float midX() const { return (x0 + x1 + 1) / 2.0f; }
    float midY() const { return (y0 + y1 + 1) / 2.0f; }
};
// Looks at the red channel alone, so it suits frames where the particle is the only thing drawn on
// black.
Box redBox(const Image& image) {
    Box box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixelAt(image, x, y).r >= 128) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
            }
    return box;
}

class ParticleSystemTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // White lets the particle's own colour through unchanged, and 4 x 4 texels map one to one
        // onto pixels at the base size of 4.
        writePng("dot.png", 4, 4, kWhite);
    }
    // A running scene with one layer holding `system` at `position`.
    ParticleSystem* show(ParticleSystem* system, Point position) {
        Scene* scene = Scene::create();
        m_layer = Layer::create();
        scene->addChild(m_layer);
        // Placed before the scene runs, so that the first particles are born at `position`; the
        // test of free and grouped particles depends on it.
        system->setPosition(position);
        m_layer->addChild(system, 8);
        runScene(scene);
        // The pointer is handed back without a reference. With auto-remove on, it must not be used
        // once the system may have finished, unless the test holds a RefPtr of its own.
        return system;
    }
    Layer* layer() const { return m_layer; }

  private:
    // Not owned: the scene holds the layer, and the next show() replaces it with a new one.
    Layer* m_layer = nullptr;
};

TEST_F(ParticleSystemTest, AForeverSystemKeepsAboutItsMaximumAlive) {
    ParticleSystem* system =
        ParticleSystem::createWithDescription(description({{"maxParticles", 50},
                                                           {"emissionRate", 0},
                                                           {"particleLifespan", 1},
                                                           {"particleLifespanVariance", 0.2},
                                                           {"speed", 80},
                                                           {"speedVariance", 30},
                                                           {"angleVariance", 40},
                                                           {"gravityy", -50}}),
                                              "fountain");
    show(system, Point(384, 512));
    for (int second = 1; second <= 6; ++second) {
        step(Seconds(1));
        SCOPED_TRACE(second);
        EXPECT_TRUE(system->isActive());
        EXPECT_GE(system->particleCount(), 40u);
        EXPECT_LE(system->particleCount(), 50u);
    }
}

TEST_F(ParticleSystemTest, AFiniteSystemFinishesAndRemovesItselfWhenAsked) {
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove ? "auto-remove" : "kept");
        // The RefPtr keeps the system alive after it has left its parent, so that its state can
        // still be read below.
        RefPtr<ParticleSystem> system = ParticleSystem::createWithDescription(
            description(
                {{"duration", 0.5}, {"maxParticles", 20}, {"particleLifespan", 0.5}, {"emissionRate", 0}}),
            "burst");
        system->setAutoRemoveOnFinish(autoRemove);
        show(system.get(), Point(100, 100));
        // Emission ends at 0.5 s and the last particle lives 0.5 s more. The checks fall at 0.4 s
        // (emitting), 0.6 s (no longer emitting) and 1.2 s (all particles gone).
        step(Seconds(0.4f));
        EXPECT_TRUE(system->isActive());
        EXPECT_GT(system->particleCount(), 0u);
        step(Seconds(0.2f));
        EXPECT_FALSE(system->isActive()) << "the duration is over";
        step(Seconds(0.6f));
        EXPECT_TRUE(system->isFinished());
        // Compares two truths: the parent is gone exactly when auto-remove was asked for.
        EXPECT_EQ(system->parent() == nullptr, autoRemove);
        EXPECT_EQ(layer()->childCount(), autoRemove ? 0u : 1u);
    }
}

TEST_F(ParticleSystemTest, ASystemHeldOnlyByItsParentRemovesItselfSafely) {
    // No RefPtr here, on purpose: the system leaves the layer during its own update, while nothing
    // in the test keeps it alive. `system` must not be touched after the step.
    ParticleSystem* system = ParticleSystem::createWithDescription(
        description({{"duration", 0.1}, {"maxParticles", 5}, {"particleLifespan", 0.2}, {"emissionRate", 0}}),
        "short");
    system->setAutoRemoveOnFinish(true);
    show(system, Point(100, 100));
    // Emission of 0.1 s plus a life of 0.2 s is over well within this second.
    step(Seconds(1));
    EXPECT_EQ(layer()->childCount(), 0u);
    // Further frames would trip over anything that still pointed at the removed system.
    stepFrames(2);
}

TEST_F(ParticleSystemTest, ARadialEmitterTurnsItsParticlesAboutIt) {
    // With equal radii the particle circles at a constant 100 units. Angle 0 puts it at (400 +
    // 100, 300), and a second at 90 degrees per second carries it counter-clockwise to (400, 300 +
    // 100).
    show(ParticleSystem::createWithDescription(description({{"emitterType", 1},
                                                            {"angle", 0},
                                                            {"maxRadius", 100},
                                                            {"minRadius", 100},
                                                            {"rotatePerSecond", 90}}),
                                               "ring"),
         Point(400, 300));
    Box start = redBox(frame());
    ASSERT_FALSE(start.empty());
    // At this radius 3 pixels are about 1.7 degrees, which leaves room for a little turning before
    // the first frame is read.
    EXPECT_NEAR(start.midX(), 500, 3);
    EXPECT_NEAR(start.midY(), 300, 3);
    step(Seconds(1));
    Box later = redBox(frame());
    ASSERT_FALSE(later.empty());
    EXPECT_NEAR(later.midX(), 400, 4);
    EXPECT_NEAR(later.midY(), 400, 4);
}

TEST_F(ParticleSystemTest, AMissingOrGarbledDescriptionGivesASystemThatDrawsNothing) {
    scratch().write("garbage.plist", "this is not a property list <<<");
    // Well-formed XML, but its root is an array where a description has to be a dictionary.
    scratch().write("list.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>1</integer>"
                                  "</array></plist>");
    for (const char* file : {"missing.plist", "garbage.plist", "list.plist"}) {
        SCOPED_TRACE(file);
        logs().clear();
        ParticleSystem* system = ParticleSystem::create(file);
        // A bad file still gives a usable object, so callers need no null check.
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(logs().lines().size(), 1u);
        EXPECT_EQ(logs().count(file), 1u);
        show(system, Point(384, 512));
        step(Seconds(2));
        EXPECT_EQ(system->particleCount(), 0u);
        EXPECT_TRUE(boxIs(frame(), 0, 0, 768, 1024, kOpaqueBlack));
        // Two seconds of updating and drawing must not add to the single line logged at creation.
        EXPECT_EQ(logs().lines().size(), 1u);
    }
}

// The game makes a system from the same file at every sparkle: a bad file is read and
// reported at its first use, then every system made from it is as empty and says nothing.
TEST_F(ParticleSystemTest, ABadDescriptionIsReadAndReportedAtItsFirstUseOnly) {
    scratch().write("garbage.plist", "this is not a property list <<<");
    // This one parses; what is wrong lies in its values: no particles at all and a blend factor
    // that is not a GL one.
    PlistValue bare = PlistValue::dictionary();
    bare.set("maxParticles", PlistValue::integer(0));
    bare.set("blendFuncSource", PlistValue::integer(12345));
    scratch().write("bare.plist", PropertyList::write(bare));
    for (const char* file : {"missing.plist", "garbage.plist", "bare.plist"}) {
        SCOPED_TRACE(file);
        logs().clear();
        ParticleSystem::create(file);
        // The number of lines may differ from file to file, so the later check compares with this
        // count instead of a fixed 1.
        std::size_t first = logs().lines().size();
        EXPECT_GE(first, 1u);
        for (int sparkle = 0; sparkle < 5; ++sparkle) {
            ParticleSystem* system = ParticleSystem::create(file);
            EXPECT_EQ(system->totalParticles(), 0);
            EXPECT_EQ(system->descriptionFile(), file);
        }
        EXPECT_EQ(logs().lines().size(), first);
    }
    // Read once: the description stays what it was at its first use.
    scratch().write("clean.plist", PropertyList::write(description({{"maxParticles", 7}})));
    EXPECT_EQ(ParticleSystem::create("clean.plist")->totalParticles(), 7);
    // The file on disk is now unreadable, yet the next system still has 7 particles. The
    // description is therefore kept under the file's name, and a change on disk goes unnoticed
    // after the first use.
    scratch().write("clean.plist", "broken since");
    EXPECT_EQ(ParticleSystem::create("clean.plist")->totalParticles(), 7);
}

TEST_F(ParticleSystemTest, ADescriptionFileOnTheSearchPathsIsRead) {
    scratch().write("clean.plist", PropertyList::write(description({{"maxParticles", 7}})));
    ParticleSystem* system = ParticleSystem::create("clean.plist");
    EXPECT_EQ(system->totalParticles(), 7);
    // The texture's name comes out of the description, and the picture is the one SetUp wrote.
    EXPECT_EQ(system->textureFile(), "dot.png");
    EXPECT_NE(system->texture(), nullptr);
}

TEST_F(ParticleSystemTest, ParticlesDrawThroughTheEmittersPositionRotationAndScale) {
    struct Case {
        const char* name;
        float scaleX, scaleY, rotation;
        int width, height; // of the red box, in pixels
    };
    // Each size is the 4-unit particle times the scale: 4 * 3 = 12 across and 4 * 1 = 4 up. A
    // quarter turn then swaps the two, which shows that scaling happens before rotation.
    const Case cases[] = {{"unscaled", 1, 1, 0, 4, 4},
                          {"scaled", 2, 2, 0, 8, 8},
                          {"stretched", 3, 1, 0, 12, 4},
                          {"stretched and turned", 3, 1, 90, 4, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* system = ParticleSystem::createWithDescription(description(), "dot");
        system->setScale(c.scaleX, c.scaleY);
        system->setRotation(c.rotation);
        show(system, Point(200, 300));
        Box box = redBox(frame());
        ASSERT_FALSE(box.empty());
        EXPECT_EQ(box.x1 - box.x0 + 1, c.width);
        EXPECT_EQ(box.y1 - box.y0 + 1, c.height);
        // The middle can be exact because the sizes are even and the position lies on a pixel
        // corner: a 4-pixel box covers 198 to 201, centred on 200.
        EXPECT_FLOAT_EQ(box.midX(), 200);
        EXPECT_FLOAT_EQ(box.midY(), 300);
        // redBox accepts half red, so this makes sure that the particle is drawn at full strength.
        EXPECT_EQ(pixelAt(frame(), 200, 300), kRed);
    }
}

TEST_F(ParticleSystemTest, GravityAndSpeedMoveTheParticles) {
    struct Case {
        const char* name;
        Entries keys;
        Point after; // where the particle is after 1 s, roughly
    };
    // After one second a speed of 100 covers 100 units, and gravity covers half its value: 200 / 2
    // = 100 down and 100 / 2 = 50 to the right. The tolerance of 8 takes up the error of moving in
    // frame-sized steps.
    const Case cases[] = {
        {"rising", {{"speed", 100}}, Point(400, 400)},
        {"thrown right", {{"speed", 100}, {"angle", 0}}, Point(500, 300)},
        {"falling", {{"gravityy", -200}}, Point(400, 200)},
        {"falling and drifting", {{"gravityy", -200}, {"gravityx", 100}}, Point(450, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(ParticleSystem::createWithDescription(description(c.keys), "mover"), Point(400, 300));
        step(Seconds(1));
        Box box = redBox(frame());
        ASSERT_FALSE(box.empty());
        EXPECT_NEAR(box.midX(), c.after.x, 8);
        EXPECT_NEAR(box.midY(), c.after.y, 8);
    }
}

TEST_F(ParticleSystemTest, RandomDrawsComeFromTheEnginesSeam) {
    // Every draw at the top of the range puts the angle at 90 + 90; at the bottom, at 90 - 90.
    struct Case {
        long value;
        Point direction;
    };
    // 2147483647 is the largest value lrand48 can return. It gives an angle of 180 degrees, so the
    // particle flies left to x = 300; 0 gives an angle of 0 and x = 500.
    const Case cases[] = {{2147483647, Point(-1, 0)}, {0, Point(1, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Scripted before the system exists, since the angle is drawn when the particle is born.
        Random::scriptLrand48({c.value});
        show(ParticleSystem::createWithDescription(description({{"speed", 100}, {"angleVariance", 90}}),
                                                   "seam"),
             Point(400, 300));
        step(Seconds(1));
        Box box = redBox(frame());
        ASSERT_FALSE(box.empty());
        EXPECT_NEAR(box.midX(), 400 + 100 * c.direction.x, 6);
        EXPECT_NEAR(box.midY(), 300 + 100 * c.direction.y, 6);
    }
}

TEST_F(ParticleSystemTest, AParkedSystemKeepsEmittingUnseen) {
    // The rate comes to 30 / 3 s = 10 a second, and nothing dies in the first 3 s, so about 10 are
    // alive after one.
    const Entries keys = {{"maxParticles", 30}, {"particleLifespan", 3}, {"emissionRate", 0}};
    ParticleSystem* parked =
        show(ParticleSystem::createWithDescription(description(keys), "spray"), Point(123456, 123456));
    step(Seconds(1));
    EXPECT_GE(parked->particleCount(), 9u);
    EXPECT_LE(parked->particleCount(), 11u);
    EXPECT_TRUE(boxIs(frame(), 0, 0, 768, 1024, kOpaqueBlack));
    // Brought back, it shows what it emits from then on.
    parked->setPositionType(ParticleSystem::PositionType::Free);
    parked->setPosition(300, 300);
    step(Seconds(0.2f));
    EXPECT_FALSE(redBox(frame()).empty());
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereEmittedAndGroupedOnesFollow) {
    struct Case {
        ParticleSystem::PositionType type;
        float expectedX;
    };
    const Case cases[] = {{ParticleSystem::PositionType::Free, 200},
                          {ParticleSystem::PositionType::Grouped, 500}};
    for (const Case& c : cases) {
        ParticleSystem* system = ParticleSystem::createWithDescription(description(), "follower");
        system->setPositionType(c.type);
        show(system, Point(200, 300));
        // The only particle was born at x = 200 and the maximum is 1, so none can appear at the
        // new place. A red box at 500 therefore means that the old particle moved along with its
        // emitter.
        system->setPosition(500, 300);
        stepFrames(1);
        Box box = redBox(frame());
        ASSERT_FALSE(box.empty());
        EXPECT_FLOAT_EQ(box.midX(), c.expectedX);
    }
}

TEST_F(ParticleSystemTest, BlendFactorsAreReadAsGlNumbers) {
    struct Case {
        double source, destination;
        BlendFunc expected;
        std::size_t logLines;
    };
    // In GL numbers 0 is zero, 1 is one, 0x302 source alpha, 0x303 one minus source alpha and
    // 0x306 destination colour. The last case has a source GL does not know: it becomes One and
    // costs one log line, while the valid destination beside it is still honoured.
    const Case cases[] = {
        {0x302, 1, BlendFunc::additive(), 0},
        {1, 0x303, BlendFunc::normal(), 0},
        {0x302, 0x303, BlendFunc::alphaNonPremultiplied(), 0},
        {0, 0x303, BlendFunc::erase(), 0},
        {0x306, 0, {BlendFactor::DstColor, BlendFactor::Zero}, 0},
        {12345, 1, {BlendFactor::One, BlendFactor::One}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Keeps the count to the lines of this case alone.
        logs().clear();
        ParticleSystem* system = ParticleSystem::createWithDescription(
            description({{"blendFuncSource", c.source}, {"blendFuncDestination", c.destination}}), "blend");
        EXPECT_EQ(system->blendFunc(), c.expected);
        EXPECT_EQ(logs().lines().size(), c.logLines);
    }
}

TEST_F(ParticleSystemTest, ColoursAndSizesChangeOverALife) {
    // Red and 4 units at birth; fades to transparent while growing to 12 over 2 s.
    ParticleSystem* system = ParticleSystem::createWithDescription(
        description({{"particleLifespan", 2}, {"finishParticleSize", 12}, {"finishColorAlpha", 0}}), "fade");
    show(system, Point(300, 300));
    step(Seconds(1));
    // Halfway through its life the alpha is 0.5, so red over black is about 255 / 2, and the size
    // is (4 + 12) / 2 = 8.
    Rgba mid = pixelAt(frame(), 300, 300);
    EXPECT_NEAR(mid.r, 128, 8) << "half faded";
    // At birth the particle covers pixels 298 to 301 and at 8 units 296 to 303, so 302 is red only
    // once it has grown.
    EXPECT_EQ(pixelAt(frame(), 302, 300).r, mid.r) << "grown to about 8 units";
    // Even the final 12 units end at pixel 305, so 306 must stay black.
    EXPECT_EQ(pixelAt(frame(), 306, 300), kOpaqueBlack);
}

// Every description the game names, as the asset pack ships it.
TEST_F(ParticleSystemTest, TheShippedDescriptionsLoadEmitAndFinishAsTheySay) {
    // The pack is optional: without the variable, or without the file probed here, the test is
    // skipped and does not fail.
    const char* assets = std::getenv("BRIMWELL_ASSETS");
    if (!assets || !Files::exists(std::string(assets) + "/clean.plist"))
        GTEST_SKIP() << "no asset pack built";
    // From here on names resolve in the pack, so textures have to be found there and not in the
    // scratch folder.
    Files::setSearchPaths({assets});
    director().setDrawHook({}); // only emission and ageing matter here
    const char* files[] = {"clean.plist",
                           "TapPartical.plist",
                           "PhaseCompleteParticle.plist",
                           "MV_ToolCompleteParticle.plist",
                           "HSShower.plist",
                           "drier.plist",
                           "magic.plist",
                           "SV_SprayParticle.plist",
                           "zhenglianqi_android.plist",
                           "fenshua_android.plist",
                           "fendi_android.plist",
                           "Z_waterShowerHead.plist"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        logs().clear();
        ParticleSystem* system = ParticleSystem::create(file);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(logs().lines().empty()) << logs().lines().front().text;
        EXPECT_NE(system->texture(), nullptr);
        EXPECT_GT(system->totalParticles(), 0);
        // Read now, because a finite system may be destroyed by the end of the long step; after
        // that step only the layer is asked.
        bool forever = system->duration() == ParticleSystem::kDurationForever;
        system->setAutoRemoveOnFinish(true);
        show(system, Point(384, 512));
        step(Seconds(0.25f));
        EXPECT_GT(system->particleCount(), 0u);
        // Has to outlast the duration plus the longest particle life of each finite description. A
        // new file that runs longer needs a longer step here.
        step(Seconds(10));
        EXPECT_EQ(layer()->childCount(), forever ? 1u : 0u);
    }
}

} // namespace
} // namespace engine::testing
