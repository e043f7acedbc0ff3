// The hair salon's touch road: the shelf's pages and selections, and the drag that applies
// the selected tool.
#include "activity/SettingPanel.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/MenuImageItem.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "hair_salon/HairSalon.h"
#include "shell/GameGlobals.h"

using namespace std::chrono_literals;

namespace {
// A move applies the tool only this far from the last applied one.
constexpr float kMoveStep = 10;
constexpr const char* kTapSound = "HV_tap button.mp3";

// Out of sight, far beyond the window.
constexpr engine::Point kHintHandPark{4545654, 564654};
// The effects are parked far away rather than hidden, so a tool brings its effect back simply by
// setting its position.
constexpr engine::Point kShampooHandPark{645564, 564564};
constexpr engine::Point kTowelPark{64445564, 5645464};
constexpr engine::Point kShowerHeadPark{4545, 564564};
constexpr engine::Point kShowerParticlePark{545, 5645464};
constexpr engine::Point kDryerAndMagicPark{4545, 564564};
constexpr engine::Point kProbePark{454564, 5454};

float random01() {
    return static_cast<float>(engine::Random::arc4random() / 4294967295.0);
}

// Hides or shows the settings panel and the level button together: applying a tool hides them, and
// endTouch shows them again. Either may be null.
void setToolbarVisible(bool visible, engine::Node* levelButton) {
    if (settingHS) settingHS->setVisible(visible);
    if (levelButton) levelButton->setVisible(visible);
}
} // namespace

bool HairSalon::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (isSettingWork) return true;
    engine::Point p = touchPointOf(touch);
    // touchStart stays fixed for the whole touch, as turnByDrag measures its angle from it, while
    // lastProcessedPoint moves on with the applied moves.
    touchStart = p;
    lastProcessedPoint = p;
    if (isMultiLanguagePopupOpen) return true;
    if (flagOf(Dryer)) startFlutter();
    return true;
}

// Runs when the finger goes down with the dryer selected, before any move, and lasts until
// endTouch stops the strands' actions.
void HairSalon::startFlutter() {
    DesignScale s = getDesignScale();
    auto flutter = [&](engine::Sprite* strand, int style) {
        // The same limit as isPresent: stubs do not flutter.
        if (strand->scaleX() <= 0.05f * s.POSAVG) return;
        const char* first = strandImage(style);
        // A code that is no style has no picture, and such a strand is left still.
        if (!first) return;
        // A frame time of 0.05 to 0.2 s is drawn for each strand, so the hair does not flap in
        // unison.
        engine::Seconds delay{0.05f + 0.15f * random01()};
        auto* animation = engine::Animation::create({first, strandFlutterImage(style)}, delay);
        strand->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    };
    for (int i = 0; i < frontHairCount; ++i)
        flutter(FrontHair[i], isFrontHairStraight[i]);
    for (int i = 0; i < backHairCount; ++i)
        flutter(BackHair[i], isBackHairStraight[i]);
}

void HairSalon::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (isSettingWork) return;
    engine::Point p = touchPointOf(touch);
    // The distance is taken from the last applied point, not the last reported one, so slow drags
    // add up: three moves of 4 in one direction are applied at the third, at 12.
    if (isMultiLanguagePopupOpen || lastProcessedPoint.distance(p) < kMoveStep) return;
    lastProcessedPoint = p;
    for (int tool : toolMoveOrder())
        if (flagOf(tool)) applyTool(tool, p);
    // Stays false when no tool is selected, so the hint remains and the touch can still end as a
    // tap.
    if (toolUsedThisTouch) {
        setToolbarVisible(false, levelButton);
        hintAllowed = false;
        hintHand->stopAllActions();
        hintHand->setPosition(kHintHandPark);
        hintHand->setVisible(false);
    }
}

// Runs one tool for one applied move: first the effects that follow the finger, then the tool
// itself, then the marks that the touch was used and its sound begun.
void HairSalon::applyTool(int tool, engine::Point p) {
    setToolbarVisible(false, levelButton);
    if (tool == Shower) showerHead->setPosition(p);
    if (tool == Dryer) {
        dryerParticle->setPosition(p);
        // Aligns the dryer's particles with front strand 1. The rotation is read before
        // BlowerMethod runs, so it is the one left by the previous move.
        if (engine::Sprite* second = strandAt(HairFamily::Front, 1))
            dryerParticle->setRotation(second->rotation());
    }
    switch (tool) {
    case Shampoo:
        Shampoo_Method(p);
        break;
    case Towel:
        Towel_Method(p);
        break;
    case Shower:
        Shower_Method(p);
        break;
    case HairOil:
        HairOilMethod(p);
        break;
    case Comb:
        CombMethod(p);
        break;
    case Dryer:
        BlowerMethod(p);
        break;
    case Scissor:
        SccisorMethod(p);
        break;
    case Trimmer:
        TrimmerMethod(p);
        break;
    case Straightener:
        StraightMethod(p);
        break;
    case CurlingTool:
        CurlMethod(p);
        break;
    case SoftCurlingTool:
        SoftCurlMethod(p);
        break;
    case Razor:
        RazorMethod(p);
        break;
    case kDyeTool:
        ColorMethod(p);
        break;
    default:
        break;
    }
    // Tells endTouch that this was a drag, so lifting the finger over a button or tool does not
    // press it.
    toolUsedThisTouch = true;
    if (tool == Shower) engine::log("aaaaaaaaaaaa %d ", loopSoundPending ? 1 : 0);
    // Starts the loop on the first applied move and then lowers the flag, so later moves do not
    // stack further loops. endTouch stops the sound and raises the flag for the next touch.
    if (loopSoundPending) {
        // NOTE: the loop's id is not kept on purpose: stopping all effects ends it.
        engine::AudioEngine::playEffect(hairToolInfo(tool).loopSound, true, 1.0f, 0.0f, 1.0f);
        loopSoundPending = false;
    }
}

void HairSalon::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (isSettingWork) return;
    endTouch(touchPointOf(touch), true);
}

void HairSalon::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    if (isSettingWork) return;
    // The finger was taken away: clean up as an end does, but a cancel is never a tap.
    endTouch(touchPointOf(touch), false);
}

// Ends a touch in one of two ways. A tap on the shelf returns early through turnPage, selectTool
// or selectBottle, whose ResetAllFlag does its own parking and silencing; otherwise the clean-up
// at the bottom runs and the selected tool stays selected.
void HairSalon::endTouch(engine::Point p, bool mayTap) {
    setToolbarVisible(true, levelButton);
    loopSoundPending = false;
    // With the pop-up open a normal end stops here, while a cancelled touch still goes through the
    // clean-up.
    if (isMultiLanguagePopupOpen && mayTap) return;
    engine::log("Touch ended at %.1f, %.1f", p.x, p.y);
    // Stops the dryer's flutter, and also cuts short a five-second drift that ResetAllFlag may
    // have started.
    for (int i = 0; i < backHairCount; ++i)
        BackHair[i]->stopAllActions();
    for (int i = 0; i < frontHairCount; ++i)
        FrontHair[i]->stopAllActions();

    if (mayTap && !toolUsedThisTouch) {
        // An item with a running action cannot be tapped. That leaves out the selected tool, which
        // wobbles without end, and an arrow still playing its 0.3 s press. The visibility test
        // matters because tools of different pages stand at nearly the same places.
        auto tappable = [p](engine::Sprite* item) {
            return item->boundingBox().containsPoint(p) && item->numberOfRunningActions() == 0 &&
                   item->isVisible();
        };
        if (tappable(nextButton) && toolPage <= kPageCount - 1) return turnPage(true);
        if (tappable(prevButton) && toolPage >= 2) return turnPage(false);
        for (int i = 1; i <= kToolCount; ++i)
            if (tappable(toolSprites[i])) return selectTool(i);
        for (int i = 1; i <= kBottleCount; ++i)
            if (tappable(dyeBottles[i])) return selectBottle(i);
    }
    parkEffects();
    toolUsedThisTouch = false;
    loopSoundPending = true;
    engine::AudioEngine::stopAllEffects();
    // Undoes the shower's fourfold probe, which would otherwise widen the oil's reach in the next
    // touch.
    hitProbe->setScale(getDesignScale().POSAVG);
    hitProbe->setPosition(kProbePark);
}

void HairSalon::parkEffects() {
    shampooHand->setPosition(kShampooHandPark);
    towelOnFace->setPosition(kTowelPark);
    showerHead->setPosition(kShowerHeadPark);
    showerParticle->setPosition(kShowerParticlePark);
    dryerParticle->setPosition(kDryerAndMagicPark);
    magicParticle->setPosition(kDryerAndMagicPark);
}

// Swings the item between -10 and 10 degrees until its actions are stopped. The endless action
// also keeps a selected item from being tapped again.
void HairSalon::wobble(engine::Sprite* item) {
    item->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateTo::create(1.0s, -10), engine::RotateTo::create(1.0s, 10)})));
}

void HairSalon::turnPage(bool forward) {
    // Comes first because selectOnArrival lifts the new page's first item from wherever it stands,
    // so the items must already be home and the flags clear.
    ResetAllFlag();
    engine::AudioEngine::playEffect(kTapSound);
    removeAllBubblesAndDrops();

    DesignScale s = getDesignScale();
    engine::Sprite* pressed = forward ? nextButton : prevButton;
    pressed->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.15s, 0.9f * s.POSAVG), engine::ScaleTo::create(0.15s, s.POSAVG)}));
    (forward ? prevButton : nextButton)->setVisible(true);

    // Going forward from page 1 hides the shampoo, towel and shower, shows page 2 and selects the
    // hair oil, the first of its items.
    int left = toolPage;
    toolPage += forward ? 1 : -1;
    showPage(left, false);
    showPage(toolPage, true);
    selectOnArrival(toolPage);
    // The opposite arrow was shown above, so the end pages just have to hide the one that leads
    // nowhere.
    if (toolPage == kPageCount) nextButton->setVisible(false);
    if (toolPage == 1) prevButton->setVisible(false);
    Check_Shadow();
}

void HairSalon::showPage(int page, bool visible) {
    // The leading :: reaches the table lookup; inside the class, plain toolPage is the current
    // page number.
    const ToolPage& shown = ::toolPage(page);
    for (int item : shown.items) {
        if (!shown.bottles) {
            toolSprites[item]->setVisible(visible);
            continue;
        }
        // Bottles and caps share a number. Showing the page also brings back a cap that
        // selectBottle had hidden.
        dyeBottles[item]->setVisible(visible);
        dyeCaps[item]->setVisible(visible);
    }
}

void HairSalon::selectOnArrival(int page) {
    const ToolPage& arrived = ::toolPage(page);
    int first = arrived.items.front();
    DesignScale s = getDesignScale();
    auto rise = [&](engine::Sprite* item) {
        wobble(item);
        item->runAction(engine::MoveTo::create(0.3s, item->position() + engine::Point(0, s.POSY)));
        // The lower anchor makes the item swing about a point below its middle. As the position
        // does not change with it, the picture is also drawn higher by a fifth of its height.
        item->setAnchorPoint({0.5f, 0.3f});
    };
    if (!arrived.bottles) {
        flagOf(first) = true;
        rise(toolSprites[first]);
        toolShadows[first]->setVisible(false);
        return;
    }
    // All twelve bottles share this one flag; which of them is in use is known only by the colour
    // kept in selectedDye.
    flagOf(kDyeTool) = true;
    rise(dyeBottles[first]);
    rise(dyeCaps[first]);
    selectedDye = dyeBottles[first]->color();
}

void HairSalon::selectTool(int tool) {
    // Clears the previous selection, so that one flag alone is set afterwards. It must precede the
    // wobble and the move, since it stops the tools' actions.
    ResetAllFlag();
    engine::AudioEngine::playEffect(kTapSound);
    flagOf(tool) = true;
    DesignScale s = getDesignScale();
    engine::Sprite* sprite = toolSprites[tool];
    engine::Point home = designPoint(hairToolInfo(tool).home.x, hairToolInfo(tool).home.y);
    wobble(sprite);
    sprite->runAction(engine::MoveTo::create(0.3s, home + engine::Point(0, s.POSY)));
    sprite->setRotation(0);
    toolShadows[tool]->setVisible(false);
    if (tool == Shower) {
        // NOTE: the two moves add up, so the Shower rises 36, not 35: intended.
        sprite->runAction(engine::MoveTo::create(0.3s, home + engine::Point(0, 35 * s.POSY)));
    } else {
        // The Shower keeps its anchor, and ResetAllFlag accordingly leaves the Shower out when it
        // restores anchors.
        sprite->setAnchorPoint({0.5f, 0.3f});
    }
    loopSoundPending = true;
    Check_Shadow();
}

void HairSalon::selectBottle(int bottle) {
    ResetAllFlag();
    engine::AudioEngine::playEffect(kTapSound);
    wobble(dyeBottles[bottle]);
    wobble(dyeCaps[bottle]);
    flagOf(kDyeTool) = true;
    // The dye is read from the bottle sprite's own tint, and ColorMethod then gives it to the
    // strands.
    selectedDye = dyeBottles[bottle]->color();
    for (engine::Sprite* part : {dyeBottles[bottle], dyeCaps[bottle]}) {
        part->setRotation(0);
        part->setAnchorPoint({0.5f, 0.3f});
    }
    dyeShadows[bottle]->setVisible(false);
    dyeCaps[bottle]->setVisible(false);
    Check_Shadow();
}

// Brings the shelf back to rest with nothing selected; callers set their new flag after it.
// Actions are stopped before the positions are set, because a MoveTo still running would pull its
// item away from home again.
void HairSalon::ResetAllFlag() {
    // Strands at exactly 180 drift one degree in five seconds, the front to 181 and the back to
    // 179. They stop counting as wet once they move, so the shower can work on them again.
    for (int i = 0; i < frontHairCount; ++i)
        if (FrontHair[i]->rotation() == 180.0f) FrontHair[i]->runAction(engine::RotateTo::create(5.0s, 181));
    for (int i = 0; i < backHairCount; ++i)
        if (BackHair[i]->rotation() == 180.0f) BackHair[i]->runAction(engine::RotateTo::create(5.0s, 179));
    engine::AudioEngine::stopAllEffects();

    hintHand->stopAllActions();
    hintHand->setPosition(kHintHandPark);
    hintHand->setVisible(false);
    hintAllowed = true;
    parkEffects();

    for (int i = 1; i <= kToolCount; ++i) {
        toolSprites[i]->stopAllActions();
        toolSprites[i]->setRotation(0);
    }
    for (int i = 1; i <= kBottleCount; ++i) {
        dyeBottles[i]->stopAllActions();
        dyeCaps[i]->stopAllActions();
    }
    for (int i = 1; i <= kToolCount; ++i) {
        engine::Point home = hairToolInfo(i).home;
        toolSprites[i]->setPosition(designPoint(home.x, home.y));
    }

    DesignScale s = getDesignScale();
    for (int i = 1; i <= kBottleCount; ++i) {
        engine::Sprite* bottle = dyeBottles[i];
        // Bottles 1 and 7 begin the two dye pages at the same spot. The others stand one picture
        // width right of the bottle before, so the loop must run upwards: with width 100, bottle 3
        // is 200 right of bottle 1.
        if (i == 1 || i == 7) {
            bottle->setPosition(designPoint(150, 120));
        } else {
            bottle->setPosition(dyeBottles[i - 1]->position().x + bottle->contentSize().width,
                                dyeBottles[1]->position().y);
        }
        // Cap and shadow are placed from the bottle's final position; for a picture 70 high the
        // shadow lies 20 below it.
        engine::Point at = bottle->position();
        dyeCaps[i]->setPosition(at.x, at.y + 55 * s.POSY);
        for (engine::Sprite* part : {bottle, dyeCaps[i]}) {
            part->setAnchorPoint({0.5f, 0.5f});
            part->setRotation(0);
        }
        dyeShadows[i]->setScaleX(0.45f);
        dyeShadows[i]->setPosition(at.x, at.y - bottle->contentSize().height / 3.5f);
    }

    for (int i = 1; i <= kToolCount; ++i) {
        if (i == Shower) continue;
        toolSprites[i]->setRotation(0);
        toolSprites[i]->setAnchorPoint({0.5f, 0.5f});
    }
    // Needs the tools at home already, since the shadows take their x from them. The towel's shift
    // of 30 further down has to follow this loop, which would overwrite it.
    for (int i = 1; i <= kToolCount; ++i)
        toolShadows[i]->setPosition(toolSprites[i]->position().x, 60 * s.POSY);
    toolShadows[Shampoo]->setScaleX(0.7f);
    toolShadows[HairOil]->setScaleX(0.7f);
    toolShadows[Towel]->setPositionX(toolSprites[Towel]->position().x + 30);

    toolFlags.fill(false);
    loopSoundPending = true;
}
