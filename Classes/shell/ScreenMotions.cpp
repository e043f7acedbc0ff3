/*
 * Builds the screens' shared scale and rotation actions from small pieces: a scale pair feeds
 * scaleTo, which bounce and the longer motions chain into sequences.
 */
#include "shell/ScreenMotions.h"

#include "engine/Actions.h"
#include "shell/GameGlobals.h"

using namespace std::chrono_literals;

ScalePair screenScale() {
    return {myScaleX, myScaleY};
}

engine::ScaleTo* scaleTo(engine::Seconds duration, ScalePair scale) {
    return engine::ScaleTo::create(duration, scale.x, scale.y);
}

engine::Sequence* bounce(engine::Seconds half, ScalePair scale) {
    return engine::Sequence::create({scaleTo(half, scale.times(0.9f)), scaleTo(half, scale)});
}

// `grown` is reached once; the first bounce shrinks from there to 0.9 `scale`, and later ones
// start from `scale`.
engine::Action* delayedPulse(engine::Seconds wait, ScalePair grown, ScalePair scale) {
    return engine::Sequence::create({engine::DelayTime::create(wait),
                                     engine::EaseBackOut::create(scaleTo(0.5s, grown)),
                                     engine::Repeat::create(bounce(0.5s, scale), kPulseRepeats)});
}

// A round lasts 0.2 + 0.2 + 0.5 + 1 + 0.5 + 1 = 3.4 s. The scale rests at 0.95 until the next
// round.
engine::Action* idleWobble(ScalePair scale) {
    return engine::RepeatForever::create(engine::Sequence::create({
        scaleTo(0.2s, scale.times(1.05f)),
        scaleTo(0.2s, scale.times(0.95f)),
        engine::RotateTo::create(0.5s, -2),
        engine::RotateTo::create(1.0s, 2),
        engine::RotateTo::create(0.5s, 0),
        engine::DelayTime::create(1.0s),
    }));
}
