// Every particle description the game names, with the keys the particle system reads.

#include "asset_fixture.h"

#include <gtest/gtest.h>

using namespace assettest;

TEST(ParticleDescriptions, CarryTheCommonKeysAndEndUnlessTheyFollowTheFinger) {
    struct Case {
        const char* file;
        bool forever; // made once by a scene, parked, and moved under the finger while used
    };
    const Case cases[] = {
        {"HSShower.plist", true},
        {"drier.plist", true},
        {"magic.plist", true},
        {"SV_SprayParticle.plist", true},
        {"zhenglianqi_android.plist", true},
        {"fenshua_android.plist", true},
        {"fendi_android.plist", true},
        {"Z_waterShowerHead.plist", true},
        {"TapPartical.plist", false},
        {"clean.plist", false},
        {"MV_ToolCompleteParticle.plist", false},
        {"PhaseCompleteParticle.plist", false},
    };
    // Only the presence of these keys is checked. The finish colour and both colour variances are
    // represented by their red and alpha keys, while the start colour is listed in full.
    const char* keys[] = {
        "duration",
        "maxParticles",
        "particleLifespan",
        "particleLifespanVariance",
        "speed",
        "speedVariance",
        "angle",
        "angleVariance",
        "gravityx",
        "gravityy",
        "radialAcceleration",
        "radialAccelVariance",
        "tangentialAcceleration",
        "tangentialAccelVariance",
        "startColorRed",
        "startColorGreen",
        "startColorBlue",
        "startColorAlpha",
        "startColorVarianceRed",
        "startColorVarianceAlpha",
        "finishColorRed",
        "finishColorAlpha",
        "finishColorVarianceRed",
        "finishColorVarianceAlpha",
        "startParticleSize",
        "startParticleSizeVariance",
        "finishParticleSize",
        "finishParticleSizeVariance",
        "rotationStart",
        "rotationStartVariance",
        "rotationEnd",
        "rotationEndVariance",
        "textureFileName",
        "blendFuncSource",
        "blendFuncDestination",
        "emitterType",
        "sourcePositionVariancex",
        "sourcePositionVariancey",
    };
    for (const Case& c : cases) {
        // The checks below print a key or a bare value, so the trace is what tells which
        // description failed.
        SCOPED_TRACE(c.file);
        const auto& d = plist(c.file);
        ASSERT_TRUE(d.isDictionary());
        // A missing key does not stop the loop, so one run reports all the keys a description
        // lacks.
        for (const char* key : keys)
            EXPECT_NE(d.find(key), nullptr) << key;
        // A duration of exactly -1 marks an emitter that never stops by itself. Any other
        // description needs a positive duration, so a burst can neither run on for ever nor have
        // no length.
        if (c.forever)
            EXPECT_EQ(d["duration"].asReal(), -1);
        else
            EXPECT_GT(d["duration"].asReal(), 0);
        // Zero particles would draw nothing, and 500 is the ceiling this test sets for one
        // emitter.
        EXPECT_GT(d["maxParticles"].asInteger(), 0);
        EXPECT_LE(d["maxParticles"].asInteger(), 500);
        EXPECT_GT(d["particleLifespan"].asReal(), 0);
        // The texture is looked up in the picture manifest, so a new particle texture has to be
        // listed there too.
        EXPECT_NE(entry(d["textureFileName"].asString()), nullptr)
            << d["textureFileName"].asString() << " is not generated";
    }
}
