// The hair salon's twelve grooming tools and the dye, each an operation on the strands at
// the finger's point (in the layer's space).
#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "hair_salon/HairSalon.h"
#include "shell/GameGlobals.h"

using namespace std::chrono_literals;

namespace {
// Dividing by 4294967295, the largest 32-bit value, gives a result from 0 to 1 with both ends
// possible.
float random01() {
    return static_cast<float>(engine::Random::arc4random() / 4294967295.0);
}

bool odd() {
    return engine::Random::arc4random() % 2 == 1;
}

// Wetness has no flag of its own: a rotation of exactly 180, the value Shower_Method sets, is the
// mark, so turning the strand by even a degree ends it. The dryer held exactly above a root also
// yields 180, and that strand then counts as wet too.
bool isWet(const engine::Sprite* strand) {
    return strand->rotation() == 180.0f;
}
} // namespace

// Visits hidden strands and stubs as well, so a visitor must filter for itself. The index is the
// strand's place within its own family, which is what the per-family arrays need.
template <class Visit> void HairSalon::forEachStrand(Visit visit) {
    for (int i = 0; i < frontHairCount; ++i)
        visit(FrontHair[i], HairFamily::Front, i);
    for (int i = 0; i < backHairCount; ++i)
        visit(BackHair[i], HairFamily::Back, i);
}

// --- Bubbles and drops ----------------------------------------------------------------

template <class Pred>
void removeFromBatch(engine::Node* batch, std::vector<engine::Sprite*>& live, Pred meets) {
    // The stable partition keeps the survivors in order of age, which makeRoomIn depends on when
    // it takes the front as the oldest.
    auto kept = std::stable_partition(live.begin(), live.end(), [&](engine::Sprite* s) { return !meets(s); });
    // The doomed pointers are copied out first, because erasing them from `live` would otherwise
    // lose them before the batch can drop them. The list and the batch must hold the same sprites.
    std::vector<engine::Sprite*> gone(kept, live.end());
    live.erase(kept, live.end());
    for (engine::Sprite* sprite : gone)
        batch->removeChild(sprite, true);
}

// Removes the oldest of `live` from `batch` when the batch is full.
void makeRoomIn(engine::Node* batch, std::vector<engine::Sprite*>& live) {
    if (live.size() < HairSalon::kBatchCapacity) return;
    engine::Sprite* oldest = live.front();
    removeFromBatch(batch, live, [oldest](engine::Sprite* s) { return s == oldest; });
}

// Only the towel, the shower and a page turn wipe foam away; a player who keeps scrubbing
// would pile up thousands of sprites, each costing every frame, so a full batch lets its
// oldest bubble or drop give way to the new one.
void HairSalon::addBubble(engine::Point p) {
    DesignScale s = getDesignScale();
    // Room is made before the new bubble is added, so the count does not pass kBatchCapacity.
    makeRoomIn(bubbleBatch, m_bubbles);
    engine::Sprite* bubble = engine::Sprite::createWithTexture(bubbleBatch->texture());
    bubble->setPosition(p);
    bubbleBatch->addChild(bubble, 0, nextBubbleTag);
    // The bubble starts at nothing, then swings between 0.9 and 0.7 x POSAVG for as long as it
    // lives. Random times of 0.3 to 0.6 s keep neighbours from pulsing in step.
    bubble->setScale(0);
    engine::Seconds grow{0.3f + 0.3f * random01()};
    engine::Seconds shrink{0.3f + 0.3f * random01()};
    bubble->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(grow, 0.9f * s.POSAVG), engine::ScaleTo::create(shrink, 0.7f * s.POSAVG)})));
    ++nextBubbleTag;
    m_bubbles.push_back(bubble);
}

// Expects a strand just turned to 180: the drop is placed straight below the root without looking
// at the rotation. With a picture 100 high, POSY 1 and a random value of 0.25, it sits 25 below
// the root.
void HairSalon::addDrop(engine::Sprite* strand, bool front) {
    DesignScale s = getDesignScale();
    engine::Point root = strand->position();
    float height = strand->contentSize().height;
    auto alongStrand = [&] { return engine::Point(root.x, root.y - random01() * height * s.POSY); };
    makeRoomIn(dropBatch, m_drops);
    engine::Sprite* drop = engine::Sprite::createWithTexture(dropBatch->texture());
    drop->setPosition(alongStrand());
    dropBatch->addChild(drop, 0, nextDropTag);
    drop->setScale(0);
    ++nextDropTag;
    m_drops.push_back(drop);

    engine::Seconds d1{0.3f + 0.3f * random01()};
    engine::Seconds d2{0.3f + 0.3f * random01()};
    float settle = random01() * s.POSAVG;
    auto* pulse = engine::Sequence::create(
        {engine::ScaleTo::create(d1, 0.9f * s.POSAVG), engine::ScaleTo::create(d2, settle)});
    // A back drop pulses once and then rests at its random `settle` size; a front drop repeats the
    // pulse and also slides.
    if (!front) {
        drop->runAction(pulse);
        return;
    }
    drop->runAction(engine::RepeatForever::create(pulse));
    float fall = 2 + 3 * random01();
    engine::Point restart = alongStrand();
    // The slide lasts d1 + d2, the same as one pulse, so the jump back falls at the pulse's end.
    // The first slide starts where the drop was created, the later ones from `restart`, a second
    // random point on the strand.
    drop->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(d1 + d2, {0, -fall}), engine::Place::create(restart)})));
}

// Goes through removeFromBatch so that the list and the batch stay in step; a node that is not in
// the list changes nothing.
void HairSalon::RemoveChildBubble(engine::Node* node) {
    if (!node) return;
    removeFromBatch(bubbleBatch, m_bubbles, [node](engine::Sprite* s) { return s == node; });
}

void HairSalon::RemoveChildDrop(engine::Node* node) {
    if (!node) return;
    removeFromBatch(dropBatch, m_drops, [node](engine::Sprite* s) { return s == node; });
}

void HairSalon::removeAllBubblesAndDrops() {
    removeFromBatch(bubbleBatch, m_bubbles, [](engine::Sprite*) { return true; });
    removeFromBatch(dropBatch, m_drops, [](engine::Sprite*) { return true; });
}

// Ends the life of the short-lived sprites: the timers set in ColorMethod and ParticleGenerator
// call it once the fade is over.
void HairSalon::RemoveChildSeq(engine::Node* node) {
    if (node) removeChild(node, true);
}

// --- Tools ------------------------------------------------------------------------------

void HairSalon::Shampoo_Method(engine::Point p) {
    shampooHand->setPosition(p);
    // The hand follows the finger everywhere, but from 600 design units rightwards no foam is
    // made.
    if (p.x >= 600 * getDesignScale().POSX) return;
    // NOTE: only front strands foam, whether shown or not; that is intended.
    for (int i = 0; i < frontHairCount; ++i) {
        // The first strand hit ends the search, so one move adds at most one bubble however many
        // strands overlap there.
        if (passesFingerTest(FrontHair[i], p)) {
            addBubble(p);
            return;
        }
    }
}

// Turns the touched strands by the change between their previous rotation and the drag's angle,
// measured from the start of the touch. When the previous rotation equals the current one, the
// strand lands on the drag angle itself: 30 + (90 - 30) = 90.
void HairSalon::turnByDrag(engine::Point p) {
    float posAvg = getDesignScale().POSAVG;
    bool synced = false;
    forEachStrand([&](engine::Sprite* strand, HairFamily family, int i) {
        if (!isPresent(strand, posAvg) || !strand->isVisible() || !passesFingerTest(strand, p)) return;
        bool front = family == HairFamily::Front;
        float angle = dragAngle(touchStart, p);
        (front ? frontDragAngle : backDragAngle)[i] = angle;
        float previous = (front ? frontPrevRotation : backPrevRotation)[i];
        strand->setRotation(strand->rotation() + (angle - previous));
        // Once every previous rotation is up to date, only the strand just turned changes.
        if (!synced) {
            SetPreviousRotation();
            synced = true;
        } else {
            (front ? frontPrevRotation : backPrevRotation)[i] = strand->rotation();
        }
    });
}

void HairSalon::Towel_Method(engine::Point p) {
    towelOnFace->setPosition(p);
    turnByDrag(p);
    // NOTE: a bubble's box lies in its batch's space, 100 above the layer's on a tall phone;
    // the towel compares them as they are, which is intended.
    engine::Rect towel = towelOnFace->boundingBox();
    // Tests against the towel's whole box, read after the towel has moved, whereas the strands
    // above are turned by the finger's point alone.
    auto meets = [&towel](engine::Sprite* s) { return s->boundingBox().intersectsRect(towel); };
    removeFromBatch(bubbleBatch, m_bubbles, meets);
    removeFromBatch(dropBatch, m_drops, meets);
}

void HairSalon::CombMethod(engine::Point p) {
    hitProbe->setPosition(p);
    turnByDrag(p);
}

void HairSalon::Shower_Method(engine::Point p) {
    DesignScale s = getDesignScale();
    // The spray's box lies to the left of the finger, and its size is four times the probe's usual
    // one. Position and scale must both be set before the box is read below. The scale stays at
    // four until endTouch resets it.
    hitProbe->setPosition(p.x - 120 * s.POSY, p.y + 11 * s.POSY);
    hitProbe->setScale(4 * s.POSAVG);
    showerParticle->setPosition(p.x - 90 * s.POSY, p.y + 115 * s.POSY);
    engine::Rect spray = hitProbe->boundingBox();
    removeFromBatch(bubbleBatch, m_bubbles,
                    [&spray](engine::Sprite* b) { return b->boundingBox().intersectsRect(spray); });
    forEachStrand([&](engine::Sprite* strand, HairFamily family, int) {
        // Skipping strands that are already wet keeps a shower held in place from giving the same
        // strand drop after drop.
        if (!strand->boundingBox().intersectsRect(spray) || !strand->isVisible() ||
            !isPresent(strand, s.POSAVG) || isWet(strand))
            return;
        strand->setRotation(180);
        // About one newly wet strand in three gets a drop.
        if (engine::Random::arc4random() % 3 == 1) addDrop(strand, family == HairFamily::Front);
    });
    // Brings the stored rotations up to the new 180, so that a later drag with the comb or towel
    // measures its change from there.
    SetPreviousRotation();
}

// Uses the angle alone. angleFromRoot gives 0 for a finger to the right, which becomes 270 and
// points the strand left; a finger above gives -90, which becomes 180 and points it down.
float HairSalon::changingAngleAccordingToCoordinateSystem(engine::Point, engine::Point, float angle) {
    return angle + 270;
}

// Has no finger test: the visible, present strands all turn away from the dryer, however far off
// it is.
void HairSalon::BlowerMethod(engine::Point p) {
    float posAvg = getDesignScale().POSAVG;
    auto turn = [&](engine::Sprite* strand) {
        if (!strand->isVisible() || !isPresent(strand, posAvg)) return;
        engine::Point root = strand->position();
        strand->setRotation(changingAngleAccordingToCoordinateSystem(root, p, angleFromRoot(root, p)));
    };
    for (int i = 0; i < frontHairCount; ++i) {
        turn(FrontHair[i]);
        // Front strands nearer the dryer are drawn over farther ones: a root 300 away gets order
        // 1500, one 1000 away gets 800. Back strands are not reordered, which keeps them behind
        // the face.
        if (std::optional<int> z = blowerZOrder(FrontHair[i]->position(), p)) reorderChild(FrontHair[i], *z);
    }
    for (int i = 0; i < backHairCount; ++i)
        turn(BackHair[i]);
}

void HairSalon::HairOilMethod(engine::Point p) {
    DesignScale s = getDesignScale();
    magicParticle->setPosition(p);
    hitProbe->setPosition(p);
    engine::Rect probe = hitProbe->boundingBox();
    // NOTE: neither shown nor present is asked: the oil regrows shaved strands and stubs.
    forEachStrand([&](engine::Sprite* strand, HairFamily, int) {
        // A stub's picture is too small to hit reliably with the finger, so a root inside the
        // probe's box counts as well.
        if (!passesFingerTest(strand, p) && !probe.containsPoint(strand->position())) return;
        // Each applied move adds a tenth of POSAVG until the length reaches it. The last step may
        // pass it a little: 0.95 grows to 1.05 when POSAVG is 1.
        if (strand->scaleY() >= s.POSAVG) return;
        // The width has to come back too: at the trimmer's 0.04 x POSAVG isPresent would go on
        // failing, and the comb, dryer and dye would pass the strand by.
        strand->setScaleX(s.POSX);
        strand->setScaleY(strand->scaleY() + 0.1f * s.POSAVG);
        strand->setVisible(true);
    });
}

void HairSalon::SccisorMethod(engine::Point p) {
    DesignScale s = getDesignScale();
    // On a tall phone the blade, and the pieces that fall from it, sit 100 below the finger.
    float shift = isIphone5 ? -100.0f : 0.0f;
    engine::Point blade(p.x, p.y + shift);
    hitProbe->setPosition(blade);
    forEachStrand([&](engine::Sprite* strand, HairFamily, int) {
        if (!strand->isVisible() || !passesFingerTest(strand, p, shift)) return;
        std::optional<float> k = cutRatio(strand, p);
        // A cut can shorten but not lengthen. With all scales 1, a picture 200 high and the finger
        // 120 from the root, k is 0.6: a strand of length 1 is cut to 0.6, one of 0.5 is left
        // alone. Strands at or below 0.2 x POSY are not cut further.
        if (!k || !(strand->scaleY() > 0.2f * s.POSY && strand->scaleY() > *k)) return;
        // Must come before the new length is set, because ParticleGenerator sizes the piece from
        // the old one. About half the cuts drop a piece.
        if (odd()) ParticleGenerator(strand, blade, *k);
        strand->setScaleY(s.POSAVG * *k);
    });
}

void HairSalon::TrimmerMethod(engine::Point p) {
    DesignScale s = getDesignScale();
    hitProbe->setPosition(p);
    forEachStrand([&](engine::Sprite* strand, HairFamily, int) {
        if (!strand->isVisible() || !(passesFingerTest(strand, p) || rootInOwnPicture(strand))) return;
        std::optional<float> k = cutRatio(strand, p);
        if (!k) return;
        if (strand->scaleY() > 0.2f * s.POSY && strand->scaleY() > *k) {
            if (odd()) ParticleGenerator(strand, p, *k);
            strand->setScaleY(s.POSAVG * *k);
            return;
        }
        // What is too short to cut becomes a stub on both axes. Its 0.04 lies under isPresent's
        // limit of 0.05, so tools that ask isPresent ignore it until the oil restores its width.
        strand->setScale(0.04f * s.POSAVG);
        ParticleGenerator(strand, p, *k);
    });
}

void HairSalon::RazorMethod(engine::Point p) {
    DesignScale s = getDesignScale();
    hitProbe->setPosition(p);
    forEachStrand([&](engine::Sprite* strand, HairFamily family, int) {
        bool hit = false;
        // Strands narrower than POSAVG, such as the trimmer's stubs, are tested box against box
        // with a probe three times the usual size, since the finger test would seldom hit them.
        // The probe goes back to normal size before the next strand.
        if (strand->scaleX() < s.POSAVG) {
            hitProbe->setScale(3 * s.POSAVG);
            hit = strand->boundingBox().intersectsRect(hitProbe->boundingBox()) && strand->isVisible();
            hitProbe->setScale(s.POSAVG);
        } else if (family == HairFamily::Front) {
            hit = strand->isVisible() && passesFingerTest(strand, p);
        } else {
            hit = strand->isVisible() && (passesFingerTest(strand, p) || rootInOwnPicture(strand));
        }
        if (!hit) return;
        std::optional<float> k = cutRatio(strand, p);
        if (!k) return;
        if (strand->scaleY() > 0.2f * s.POSY && strand->scaleY() > s.POSY * *k) {
            if (odd()) ParticleGenerator(strand, p, *k);
            strand->setScaleY(s.POSY * *k);
            return;
        }
        // Shaving hides the strand and leaves its scale and style as they were, so the oil can
        // show it again and grow it on from that length.
        strand->setVisible(false);
        ParticleGenerator(strand, p, *k);
    });
}

// Changes the picture and the stored style code together. startFlutter picks its frames by that
// code, so a texture changed alone would fall back to the old look as soon as the dryer starts.
// Despite their names, the two arrays hold a HairStyle value, not a yes or no.
void HairSalon::restyle(engine::Point p, int style) {
    float posAvg = getDesignScale().POSAVG;
    hitProbe->setPosition(p);
    forEachStrand([&](engine::Sprite* strand, HairFamily family, int i) {
        if (!isPresent(strand, posAvg) || !strand->isVisible() || !passesFingerTest(strand, p)) return;
        strand->setTexture(strandImage(style));
        (family == HairFamily::Front ? isFrontHairStraight : isBackHairStraight)[i] = style;
    });
}

void HairSalon::StraightMethod(engine::Point p) {
    restyle(p, Straight);
}

void HairSalon::CurlMethod(engine::Point p) {
    restyle(p, Curl);
}

void HairSalon::SoftCurlMethod(engine::Point p) {
    restyle(p, SoftCurl);
}

void HairSalon::ColorMethod(engine::Point p) {
    float posAvg = getDesignScale().POSAVG;
    forEachStrand([&](engine::Sprite* strand, HairFamily, int) {
        if (!isPresent(strand, posAvg) || !strand->isVisible() || !passesFingerTest(strand, p)) return;
        strand->setColor(selectedDye);
        engine::Sprite* puff = engine::Sprite::create("HV_HairParticleImage.png");
        puff->setPosition(p);
        puff->setScale(posAvg);
        puff->setColor(strand->color());
        // One order above the strand, so the puff shows over the hair it colours.
        addChild(puff, strand->localZOrder() + 1);
        puff->runAction(engine::FadeOut::create(0.15s));
        // The removal is timed apart from the fade, so the two 0.15 s values must change together;
        // a shorter delay would cut the fade off.
        puff->runAction(
            engine::Sequence::create({engine::DelayTime::create(0.15s),
                                      engine::CallFunc::create([this, puff] { RemoveChildSeq(puff); })}));
    });
}

// Drops a copy of the cut-off end, in the strand's own picture and colour. Its length is the
// strand's present scale less the part that stays: 1 - 0.6 leaves a piece of 0.4 when POSAVG is 1.
// A caller that shortens the strand must therefore call this first.
void HairSalon::ParticleGenerator(engine::Sprite* strand, engine::Point pos, float k) {
    DesignScale s = getDesignScale();
    engine::Sprite* piece = engine::Sprite::createWithTexture(strand->texture());
    piece->setPosition(pos);
    piece->setScale(strand->scaleX(), strand->scaleY() - s.POSAVG * k);
    piece->setColor(strand->color());
    addChild(piece, strand->localZOrder());
    piece->runAction(engine::Spawn::create({
        engine::FadeOut::create(0.5s),
        engine::MoveTo::create(0.5s, {pos.x, pos.y - 100 * s.POSY}),
        engine::RotateTo::create(0.5s, static_cast<float>(engine::Random::arc4random() % 360)),
    }));
    // Waits the same 0.5 s as the fall, fade and spin above; keep the times equal.
    piece->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.5s),
                                  engine::CallFunc::create([this, piece] { RemoveChildSeq(piece); })}));
}
