/*
 * Plays one level of the game like a determined player, to reach states that random taps seldom
 * find. DeepMonkey::run() enters the level and then repeats: a guided or a random action, perhaps
 * a deliberate exit, some frames of waiting, and a return to the level if it was left. Guided
 * actions look up sprites in the live scene by their texture names and play them through the
 * session's touches. A DepthProbe watches along the way, and its findings steer what is tried
 * next. Playing runs frames, so the scene can change under any step; hence the repeated onScreen()
 * checks and fresh lookups.
 */
#include "app/MonkeyGuide.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/SceneQuery.h"
#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "engine/MenuImageItem.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace app {

namespace {

// What leaves an activity when tapped: the level button, the toolbar's home, next and
// previous, and the final look's home.
constexpr const char* kWaysOut[] = {"Setting_2_1.png", "Setting_next.png", "Setting_previous.png"};

// Bubbles the foam phase piles up before it stops (the most the salon's batch holds).
constexpr int kFoamTarget = 500;

// Measured anew on every call, in world coordinates, because buttons move, hide and go with their
// scene. Hidden ones are left out: they do not limit where the monkey may tap.
std::vector<engine::Rect> waysOut() {
    std::vector<engine::Rect> boxes;
    engine::Node* scene = engine::Director::instance().runningScene();
    for (const char* file : kWaysOut)
        for (engine::Node* node : scene::shownOnly(scene::withTexture(scene, file)))
            boxes.push_back(scene::worldBox(*node));
    return boxes;
}

template <class Nodes> engine::Node* nearestTo(const Nodes& nodes, engine::Point point) {
    // Stays null when there are no nodes, so callers with a possibly empty list have to check. On
    // equal distances the earlier node wins.
    engine::Node* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (engine::Node* node : nodes) {
        float distance = scene::worldPosition(*node).distance(point);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = node;
        }
    }
    return best;
}

// How a spa tool is played: what it is aimed at once picked up.
enum class Aim {
    Cover,    // the face's coverage points that are not yet covered
    Heads,    // the pimple heads
    Marks,    // the marks left by the heads
    Hairs,    // the stray eyebrow hairs
    Slot,     // a free slot over an eye
    Nose,     // the nose strip's target
    HoldFace, // held over the face for many moves
    HoldDots, // held over the dot dirt for many moves
};

// One row of the table below. Tools are found by page and picture; `nth` separates sprites that
// share a picture, such as the two cucumbers on page 2.
struct SpaTool {
    // Counted from 1, so page 1 is the first element of spaPages().
    int page;
    const char* picture;
    int nth; // which of the page's sprites with that picture
    Aim aim;
    // Pictures that both the carried item and its free places may show, used by Slot and Nose.
    // Places left out of the initialiser are null, so they are tested before being compared.
    const char* slots[2];
};

// The tools in the order a player treats the face, page by page.
constexpr SpaTool kSpaTools[] = {
    {1, "SV_Panel_BubbleBrush.png", 0, Aim::Cover, {}},
    {1, "SV_Panel_Shower.png", 0, Aim::Cover, {}},
    {2, "SV_Panel_SnowMaskBrush.png", 0, Aim::Cover, {}},
    {2, "SV_Panel_SnowMaskCucumber.png", 0, Aim::Slot, {"SV_Panel_SnowMaskCucumberUse.png"}},
    {2, "SV_Panel_SnowMaskCucumber.png", 1, Aim::Slot, {"SV_Panel_SnowMaskCucumberUse.png"}},
    {2, "SV_Panel_Shower.png", 0, Aim::Cover, {}},
    {3, "SV_Panel_PimpleRemover.png", 0, Aim::Heads, {}},
    {3, "SV_PimpleSmoother.png", 0, Aim::Marks, {}},
    {4,
     "SV_Panel_EyeMarkRemover_L.png",
     0,
     Aim::Slot,
     {"SV_Panel_EyeMarkRemover_L_Use.png", "SV_Panel_EyeMarkRemover_R_Use.png"}},
    {4,
     "SV_Panel_EyeMarkRemover_R.png",
     0,
     Aim::Slot,
     {"SV_Panel_EyeMarkRemover_L_Use.png", "SV_Panel_EyeMarkRemover_R_Use.png"}},
    {4, "SV_Panel_EyebrowRemover.png", 0, Aim::Hairs, {}},
    {5, "SV_Panel_NoseMaskRemover.png", 0, Aim::Nose, {"SV_Panel_NoseMaskRemover_Use.png"}},
    {5, "SV_Panel_Steamer.png", 0, Aim::HoldFace, {}},
    {5, "SV_Panel_Spray.png", 0, Aim::Cover, {}},
    {6, "SV_Panel_GlowBrush.png", 0, Aim::HoldDots, {}},
    {6, "SV_Panel_ShinerBrush.png", 0, Aim::HoldFace, {}},
};
// Has to equal the highest page in kSpaTools, as playSpa() wraps around after it.
constexpr int kSpaPages = 6;

// The spa's tool pages: its layers that hold panel sprites, in page order.
std::vector<engine::Node*> spaPages(engine::Node& spa) {
    // The order of the spa's children decides the numbering: the n-th matching layer is page n.
    // Layers without a panel sprite are passed over and do not shift the count.
    std::vector<engine::Node*> pages;
    for (const auto& child : spa.children())
        if (std::string_view(child->typeName()) == "Layer" &&
            !scene::withTexturePrefix(child.get(), "SV_Panel_").empty())
            pages.push_back(child.get());
    return pages;
}

// The spa's own sprites for which `keep` holds.
template <class Keep> std::vector<engine::Node*> spaSprites(engine::Node& spa, Keep keep) {
    // Looks at direct children only; sprites inside the tool pages are not found this way.
    std::vector<engine::Node*> found;
    for (const auto& child : spa.children())
        if (keep(*child)) found.push_back(child.get());
    return found;
}

// Keeps the nodes whose position lies on the screen (the game parks what is gone far away).
void onScreenOnly(std::vector<engine::Node*>& nodes) {
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                               [](engine::Node* node) {
                                   // Tests the node's position, not its box, so a sprite that
                                   // merely overlaps the edge is dropped when its position lies
                                   // outside.
                                   return !engine::Rect(0, 0, kFrameSize.width, kFrameSize.height)
                                               .containsPoint(scene::worldPosition(*node));
                               }),
                nodes.end());
}

bool pictureIs(const engine::Node& node, std::string_view file) {
    return node.textureFile() == file;
}

} // namespace

// The monkey's choices come from m_random, seeded here. Adding, removing or reordering a draw
// therefore changes the choices that follow for the same seed.
DeepMonkey::DeepMonkey(Session& session, DeepMonkeyOptions options)
    : m_session(session), m_options(options), m_random(options.seed), m_depth(options.actions) {}

float DeepMonkey::uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(m_random);
}

// Both ends are included: count(0, 99) has a hundred outcomes, and count(1, n) == 1 is a chance of
// one in n.
int DeepMonkey::count(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

engine::Point DeepMonkey::anywhere() {
    return {uniform(0, kFrameSize.width), uniform(0, kFrameSize.height)};
}

// Tries up to 50 random points and takes the first outside the exits. If they all fail, the point
// drawn after the last test is returned untested, so an exit can still be hit when exits cover
// much of the screen.
engine::Point DeepMonkey::freePoint() {
    std::vector<engine::Rect> exits = waysOut();
    engine::Point point = anywhere();
    for (int tries = 0; tries < 50; ++tries, point = anywhere())
        if (std::none_of(exits.begin(), exits.end(),
                         [&](const engine::Rect& box) { return box.containsPoint(point); }))
            break;
    return point;
}

// The probe is told at once, as a state may last only until the next touch. The -1 marks a look
// taken during an action; run() passes the action's index once it is finished.
void DeepMonkey::tapNode(const engine::Node& node) {
    m_session.tap(scene::worldCentre(node));
    m_depth.observe(-1);
}

// Moves the held finger in steps of at most `stride` units: 100 units at stride 30 take ceil(3.33)
// = 4 moves. Does nothing when no finger is down, for instance after the game has dropped the
// touch.
void DeepMonkey::glide(engine::Point to, float stride) {
    std::optional<engine::Point> from = m_session.heldTouch();
    if (!from) return;
    // A finger stays on the screen, wherever its target lies.
    to = {std::clamp(to.x, 0.0f, kFrameSize.width), std::clamp(to.y, 0.0f, kFrameSize.height)};
    // Uses the clamped target, so the number of steps fits the distance really travelled, and is
    // at least 1 when the finger is already there.
    m_session.move(to, std::max(1, int(std::ceil(from->distance(to) / stride))));
}

// Taps arrows in quick succession, with pauses as short as no frame at all, so that taps also fall
// into running page turns. The arrows are looked up before each tap, because the last one may have
// hidden some or left the screen.
void DeepMonkey::hammer(const std::vector<const char*>& arrows) {
    for (int taps = count(5, 12); taps > 0 && onScreen(); --taps) {
        std::vector<engine::Node*> shown;
        for (const char* file : arrows)
            for (engine::Node* arrow : scene::shownOnly(scene::withTexture(scene::screenNode(), file)))
                shown.push_back(arrow);
        if (shown.empty()) return;
        tapNode(*shown[std::size_t(count(0, int(shown.size()) - 1))]);
        m_session.stepFrames(count(0, 6));
    }
}

void DeepMonkey::randomAction(Session::MonkeyReport& report) {
    // Out of 100: 45 taps, 20 drags, 20 held fingers, 12 taps in place of key releases, and 3
    // trips to the background.
    int kind = count(0, 99);
    if (kind < 45) {
        m_session.tap(freePoint());
    } else if (kind < 65) {
        engine::Point from = freePoint();
        // Only the start avoids the exits; the finger may end anywhere, over an exit too.
        m_session.drag(from, anywhere(), count(1, 12));
    } else if (kind < 85) {
        m_session.down(freePoint());
        for (int leg = count(1, 4); leg > 0; --leg) {
            // One leg in four holds still by moving to where the finger already is. Dereferencing
            // heldTouch() relies on the down() above, with no up() or cancel() before the loop
            // ends.
            engine::Point to = count(0, 3) == 0 ? *m_session.heldTouch() : anywhere();
            m_session.move(to, count(1, 40));
            m_session.stepFrames(count(0, 20));
        }
        ++report.holds;
        if (count(0, 3) == 0) {
            m_session.cancel();
            ++report.cancels;
        } else {
            m_session.up();
        }
    } else if (kind < 97) {
        // Every key release leaves an activity: a staying monkey taps instead.
        m_session.tap(freePoint());
    } else {
        m_session.background();
        m_session.stepFrames(count(1, 30));
        m_session.foreground();
        ++report.backgrounds;
    }
}

// Uses the Back key when no exit is showing, and otherwise in one case out of three; the rest tap
// the centre of an exit picked at random. It does not wait for the result: run() notices the new
// screen and returns to the level.
void DeepMonkey::leaveOnPurpose() {
    ++m_leaves;
    std::vector<engine::Rect> exits = waysOut();
    if (exits.empty() || count(0, 2) == 0) {
        m_session.key(engine::KeyCode::Back);
        return;
    }
    const engine::Rect& exit = exits[std::size_t(count(0, int(exits.size()) - 1))];
    m_session.tap({exit.midX(), exit.midY()});
}

Session::MonkeyReport DeepMonkey::run() {
    Session::MonkeyReport report;
    const std::string levelScreen = Session::levelScreenName(m_options.level);
    // A level number without a screen name is treated like a level that cannot be entered: the
    // report comes back with lostLevel set and no actions.
    if (levelScreen.empty() || !m_session.enterLevel(m_options.level)) {
        report.lostLevel = true;
        return report;
    }
    const int actions = m_options.actions;
    // At least one action, so that short runs still have a first part to sample.
    const int tenth = std::max(1, actions / 10);
    for (int i = 0; i < actions; ++i) {
        if (m_options.guidedPercent > 0 && chance(m_options.guidedPercent))
            guidedAction();
        else
            randomAction(report);
        // The test for 0 comes first, both to mean "never" and to keep count() from an empty
        // range.
        if (m_options.leaveEvery > 0 && count(1, m_options.leaveEvery) == 1) leaveOnPurpose();
        m_session.stepFrames(count(1, 90));
        ++report.actions;
        m_depth.observe(-1);
        // The screen name can be empty, for instance while one scene gives way to another. Waiting
        // up to 300 frames for a name avoids taking that gap for having left the level.
        for (int wait = 0; wait < 300 && Session::currentScreen().empty(); ++wait)
            m_session.stepFrames(1);
        // The return is counted before it is tried, so a failed one is included. On failure the
        // loop does not stop here: this action's nodes and memory are still recorded, and the
        // check at the end of the pass breaks.
        if (Session::currentScreen() != levelScreen) {
            ++report.levelReturns;
            if (!m_session.enterLevel(m_options.level)) report.lostLevel = true;
        }
        m_depth.observe(i);
        report.finalNodes = runningSceneNodeCount();
        report.peakNodes = std::max(report.peakNodes, report.finalNodes);
        // For 100 actions, actions 0 to 9 feed the first peak and 90 to 99 the last. Those between
        // refer to the last peak as well, but the condition below keeps them from updating it.
        std::size_t& residentPeak = i < tenth ? report.residentAtTenthKb : report.residentAtEndKb;
        if (i < tenth || i >= actions - tenth) residentPeak = std::max(residentPeak, residentKilobytes());
        std::string screen = Session::currentScreen();
        if (!screen.empty() && std::find(report.screensSeen.begin(), report.screensSeen.end(), screen) ==
                                   report.screensSeen.end())
            report.screensSeen.push_back(screen);
        if (report.finalNodes > m_options.nodeLimit) {
            report.overLimit = true;
            break;
        }
        if (report.lostLevel) break;
    }
    return report;
}

// Tells whether the screen this guided action began on is still running. m_screen may point to a
// node that is gone, so its address is compared with the live screen first, and it is dereferenced
// only when they match.
bool DeepMonkey::onScreen() const {
    // The address alone could be a new screen's; the arrival number tells them apart.
    return m_screen && scene::screenNode() == m_screen && m_screen->arrivalOrder() == m_screenArrival;
}

// Does nothing while another screen is up. Otherwise it records the screen for onScreen(), which
// the play methods depend on, so they have to be called through here.
void DeepMonkey::guidedAction() {
    engine::Node* screen = scene::screenNode();
    if (!screen || Session::currentScreen() != Session::levelScreenName(m_options.level)) return;
    m_screen = screen;
    m_screenArrival = screen->arrivalOrder();
    // The probe's visit number changes with a new visit to the level, and the progress kept for
    // the previous one no longer matches what the scene shows.
    if (m_depth.visitNumber() != m_visitPlanned) {
        // A fresh scene starts on its first page with nothing picked.
        m_visitPlanned = m_depth.visitNumber();
        m_spaPage = 1;
        m_nextCategory = 1;
        m_picksThisVisit = 0;
    }
    switch (m_options.level) {
    case 1:
        playHairSalon(*screen);
        break;
    case 2:
        playSpa(*screen);
        break;
    case 3:
        playWardrobe(*screen, false);
        break;
    case 4:
        playWardrobe(*screen, true);
        break;
    default:
        break;
    }
}

// --- The hair salon ----------------------------------------------------------------------

engine::Node* DeepMonkey::hairItem(engine::Node& salon, int item) {
    // Items 1..12 are the tools, 13..24 the dye bottles in shelf order.
    std::vector<engine::Node*> found =
        item <= DepthProbe::kHairTools
            ? scene::childrenWithTexture(salon, DepthProbe::kHairToolPictures[std::size_t(item - 1)])
            : scene::childrenWithTexture(salon, DepthProbe::kDyePicture);
    // The tools are looked up by their own pictures and take the first match. The bottles share
    // one picture and are told apart by order: item 15 is the third, at index 2.
    std::size_t index = item <= DepthProbe::kHairTools ? 0 : std::size_t(item - DepthProbe::kHairTools - 1);
    return index < found.size() ? found[index] : nullptr;
}

// Returns true once the item is shown, and false when no arrow helps, the screen was left or eight
// rounds are used up.
bool DeepMonkey::showHairItem(engine::Node& salon, int item) {
    // The shelf's pages are turned one at a time, forwards to the last and back again.
    for (int turn = 0; turn < 8 && onScreen(); ++turn) {
        if (engine::Node* node = hairItem(salon, item); node && scene::isShown(*node)) return true;
        std::vector<engine::Node*> next =
            scene::shownOnly(scene::childrenWithTexture(salon, "HV_Next_Button.png"));
        std::vector<engine::Node*> previous =
            scene::shownOnly(scene::childrenWithTexture(salon, "HV_Prev_Button.png"));
        // m_hairDirection is kept between calls, so the search sweeps on instead of starting over.
        // It turns round where the arrow ahead is missing; if neither is shown, both tests fire,
        // it ends up forwards again, and the empty list makes the method give up.
        if (m_hairDirection > 0 && next.empty()) m_hairDirection = -1;
        if (m_hairDirection < 0 && previous.empty()) m_hairDirection = 1;
        std::vector<engine::Node*>& arrows = m_hairDirection > 0 ? next : previous;
        if (arrows.empty()) return false;
        tapNode(*arrows.front());
        m_session.stepFrames(20); // the arrow's bounce keeps it from a second turn for 0.3 s
    }
    return false;
}

// Draws one touch through randomly chosen shown strands whose centre lies left of `maxX`.
// `waypoints` includes the point where the finger goes down, so 3 gives two glides.
void DeepMonkey::strokeHair(engine::Node& salon, int waypoints, float maxX) {
    // Held, not borrowed: a stroke's moves run frames, and a cut strand leaves the salon (and
    // may go) on the way.
    std::vector<engine::RefPtr<engine::Node>> strands;
    if (!onScreen()) return;
    for (const auto& child : salon.children())
        if (child->textureFile().find("_Hair_") != std::string::npos && scene::isShown(*child) &&
            scene::worldCentre(*child).x < maxX)
            strands.push_back(child);
    if (strands.empty()) return;
    engine::Point last = scene::worldCentre(*strands.front());
    auto strandPoint = [&] {
        // The same strand may be drawn again, and it may have been cut since the list was made,
        // which is why its parent is checked each time.
        const engine::RefPtr<engine::Node>& strand = strands[std::size_t(count(0, int(strands.size()) - 1))];
        // A strand no longer in the salon has no place on screen: the finger stays where it was.
        if (strand->parent() == &salon) last = scene::worldCentre(*strand);
        return last;
    };
    m_session.down(strandPoint());
    for (int i = 1; i < waypoints; ++i)
        glide(strandPoint(), uniform(11, 18)); // the salon skips moves closer than 10 units
    // Some 15 strokes in 100 end in a cancelled touch, so that way of ending is exercised too.
    if (chance(15))
        m_session.cancel();
    else
        m_session.up();
}

// Chooses the shampoo and strokes until the salon's batch holds kFoamTarget bubbles, with at most
// 40 strokes in case it never does.
void DeepMonkey::pileFoam(engine::Node& salon) {
    if (!showHairItem(salon, 1)) return;
    engine::Node* shampoo = hairItem(salon, 1);
    if (!shampoo) return;
    if (shampoo->numberOfRunningActions() == 0) tapNode(*shampoo); // the wobbling one is chosen already
    m_session.stepFrames(3);
    // The shampoo foams only on the left of the salon's x 600.
    float maxX = salon.convertToWorldSpace({590, 0}).x;
    for (int drag = 0;
         drag < 40 && onScreen() && scene::batchSize(&salon, "HV_ShampooBubble.png") < kFoamTarget; ++drag) {
        strokeHair(salon, 30, maxX);
        m_depth.observe(-1);
    }
}

void DeepMonkey::playHairSalon(engine::Node& salon) {
    int roll = count(0, 99);
    // Foam gets 3 rolls in 100, or 12 as long as the probe has not yet seen a large enough pile.
    // Arrow hammering takes what is left below 15: 12 rolls normally, 3 while foam is still
    // wanted.
    if (roll < 3 || (m_depth.mostBubbles() < DepthProbe::kFoamPile && roll < 12)) {
        pileFoam(salon);
        return;
    }
    if (roll < 15) {
        hammer({"HV_Next_Button.png", "HV_Prev_Button.png"});
        return;
    }
    // The first tool or dye not used yet, else any of them.
    int item = 0;
    // Tools come before dyes, and the loop stops at the first unused one. Once the probe has seen
    // them all selected, any of them may be drawn.
    for (int i = 1; i <= DepthProbe::kHairTools + DepthProbe::kDyes && item == 0; ++i)
        if (i <= DepthProbe::kHairTools ? !m_depth.hasSelectedTool(i)
                                        : !m_depth.hasSelectedDye(i - DepthProbe::kHairTools))
            item = i;
    if (item == 0) item = count(1, DepthProbe::kHairTools + DepthProbe::kDyes);
    if (!showHairItem(salon, item) || !onScreen()) return;
    // An item with running actions is not tapped: it is wobbling, and so chosen already.
    if (engine::Node* node = hairItem(salon, item); node && node->numberOfRunningActions() == 0)
        tapNode(*node);
    m_session.stepFrames(count(2, 20));
    strokeHair(salon, count(3, 12), std::numeric_limits<float>::max());
}

// --- The spa ------------------------------------------------------------------------------

bool DeepMonkey::turnSpaPage(engine::Node& spa, int page) {
    // Returns true only when the wanted page stands still at x 0. The list is built once and
    // reused while onScreen() holds.
    std::vector<engine::Node*> pages = spaPages(spa);
    if (page < 1 || page > int(pages.size())) return false;
    for (int turn = 0; turn < 10 && onScreen(); ++turn) {
        int current = 0;
        bool sliding = false;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            sliding = sliding || pages[i]->numberOfRunningActions() > 0;
            // The current page is the visible one at rest on x 0; 0 means that none is, as during
            // a slide.
            if (pages[i]->isVisible() && pages[i]->position().x == 0) current = int(i) + 1;
        }
        if (!sliding && current == page) return true;
        // A tap on an arrow now could be lost or turn twice, so some frames are waited first. Such
        // a wait uses up one of the ten rounds, which bounds the whole search.
        if (sliding || current == 0) {
            m_session.stepFrames(10);
            continue;
        }
        std::vector<engine::Node*> button = scene::shownOnly(
            scene::childrenWithTexture(spa, current < page ? "Button_Next1.png" : "Button_Prev.png"));
        if (button.empty()) return false;
        tapNode(*button.front());
        m_session.stepFrames(30); // the slide, and the button's lock
    }
    return false;
}

// Picks up one tool, finds out how far the point that acts lies from the finger, then steers that
// point over the tool's targets and lets go. It returns without touching anything if the page, the
// sprite or the face is missing, or if the tool is not shown.
void DeepMonkey::useSpaTool(engine::Node& spa, int index) {
    const SpaTool& tool = kSpaTools[index];
    if (!onScreen()) return;
    std::vector<engine::Node*> pages = spaPages(spa);
    if (tool.page > int(pages.size())) return;
    std::vector<engine::Node*> sprites =
        scene::childrenWithTexture(*pages[std::size_t(tool.page - 1)], tool.picture);
    if (std::size_t(tool.nth) >= sprites.size()) return;
    engine::Node* sprite = sprites[std::size_t(tool.nth)];
    // Waits up to 50 frames; a tool still moving after that is tried anyway.
    for (int wait = 0; wait < 5 && sprite->numberOfRunningActions() > 0; ++wait) {
        m_session.stepFrames(10); // still flying home
        if (!onScreen()) return;
    }
    std::vector<engine::Node*> faces = scene::childrenWithTexture(spa, "SV_DummyFace.png");
    if (!scene::isShown(*sprite) || faces.empty()) return;
    const engine::Point face = scene::worldCentre(*faces.front());

    m_session.down(scene::worldCentre(*sprite));
    glide(face, 30);
    glide(face + engine::Point(2, 0), 30);
    // Where the tool acts, as an offset from the finger: the eraser's last stamp, the tip's
    // probe, or the item or tool that the finger carries.
    const engine::Point finger = m_session.heldTouch().value_or(face);
    // Looked up after the pick-up and the glide to the face, so the sprites are where they stand
    // while the tool is held.
    std::vector<engine::Node*> strokes =
        spaSprites(spa, [](const engine::Node& node) { return pictureIs(node, "Strock_1.png"); });
    // Sorted by drawing order, so front() is the lowest and back() the topmost. Cover aims with
    // the lowest, the tools for heads, marks and hairs with the topmost.
    std::sort(strokes.begin(), strokes.end(),
              [](engine::Node* a, engine::Node* b) { return a->localZOrder() < b->localZOrder(); });
    engine::Node* acting = sprite;
    if (tool.aim == Aim::Cover && !strokes.empty()) acting = strokes.front();
    if ((tool.aim == Aim::Heads || tool.aim == Aim::Marks || tool.aim == Aim::Hairs) && !strokes.empty())
        acting = strokes.back();
    if (tool.aim == Aim::Slot || tool.aim == Aim::Nose) {
        // The carried item: the shown one of its pictures nearest the finger (slots are hidden).
        engine::Node* carried = nearestTo(
            spaSprites(spa,
                       [&](const engine::Node& node) {
                           return node.isVisible() && (pictureIs(node, tool.slots[0] ? tool.slots[0] : "") ||
                                                       pictureIs(node, tool.slots[1] ? tool.slots[1] : ""));
                       }),
            finger);
        if (carried) acting = carried;
    }
    // With the acting point at (310, 520) and the finger at (300, 500) the offset is (10, 20). To
    // bring that point to (400, 600), aimAt() moves the finger to (390, 580).
    engine::Point offset = scene::worldPosition(*acting) - finger;
    // Something this far away is hardly being carried by the finger; without an offset the finger
    // itself is aimed at the target.
    if (offset.length() > 400) offset = {};
    auto aimAt = [&](engine::Point target, float stride) { glide(target - offset, stride); };

    auto visibleTargets = [&](auto keep) { return spaSprites(spa, keep); };
    switch (tool.aim) {
    case Aim::Cover:
    case Aim::Heads:
    case Aim::Marks:
    case Aim::Hairs: {
        // Decides what still needs work, and is asked again after each move. The same picture
        // serves two aims: at opacity 0 it is a point yet to be covered, at 255 a mark yet to be
        // treated.
        auto keep = [&](const engine::Node& node) {
            if (!node.isVisible()) return false;
            switch (tool.aim) {
            case Aim::Cover:
                return pictureIs(node, "SV_Pimple1.png") && node.opacity() == 0;
            case Aim::Heads:
                return pictureIs(node, "SV_Pimple2.png") && node.opacity() == 255;
            case Aim::Marks:
                return pictureIs(node, "SV_Pimple1.png") && node.opacity() == 255;
            default:
                return node.textureFile().rfind("SV_eyebrow", 0) == 0 && node.opacity() == 255 &&
                       node.numberOfRunningActions() == 0;
            }
        };
        // Nearest first, until none is left or every one has been visited once.
        std::vector<engine::Node*> targets = visibleTargets(keep);
        onScreenOnly(targets);
        // A visited target is dropped even if it did not react, so one that never changes cannot
        // hold the loop; 200 visits is the upper limit.
        for (std::size_t visited = 0; !targets.empty() && visited < 200 && onScreen(); ++visited) {
            // The position of the acting point, not of the finger, so that "nearest" means the
            // shortest way for the tool.
            engine::Point at = m_session.heldTouch().value_or(face) + offset;
            engine::Node* target = nearestTo(targets, at);
            aimAt(scene::worldPosition(*target), tool.aim == Aim::Cover ? 12.0f : 20.0f);
            if (tool.aim == Aim::Heads || tool.aim == Aim::Marks) m_session.stepFrames(12); // the cool-down
            if (!onScreen()) break;
            targets.erase(std::find(targets.begin(), targets.end(), target));
            // Lists the targets afresh and drops those no longer on it: the ones already treated
            // in passing, and sprites that have left the spa, whose pointers must not be used
            // again.
            std::vector<engine::Node*> left = visibleTargets(keep);
            onScreenOnly(left);
            targets.erase(std::remove_if(targets.begin(), targets.end(),
                                         [&](engine::Node* node) {
                                             return std::find(left.begin(), left.end(), node) == left.end();
                                         }),
                          targets.end());
        }
        // Leaves the switch, not the method, so the finger is still lifted below.
        if (!onScreen()) break;
        glide(m_session.heldTouch().value_or(face) + engine::Point(3, 3), 12);
        glide(m_session.heldTouch().value_or(face) + engine::Point(-3, -3), 12);
        break;
    }
    case Aim::Slot:
    case Aim::Nose: {
        // Free places for Slot are hidden, unrotated sprites with one of the tool's pictures,
        // while the carried item is a visible one. The nose strip has a picture of its own to aim
        // at.
        std::vector<engine::Node*> slots =
            tool.aim == Aim::Nose ? scene::childrenWithTexture(spa, "SV_StaticNoseMask.png")
                                  : visibleTargets([&](const engine::Node& node) {
                                        return !node.isVisible() && node.rotation() == 0 &&
                                               (pictureIs(node, tool.slots[0] ? tool.slots[0] : "") ||
                                                pictureIs(node, tool.slots[1] ? tool.slots[1] : ""));
                                    });
        onScreenOnly(slots);
        engine::Node* slot = nearestTo(slots, finger + offset);
        // With every place taken the tool is simply let go.
        if (!slot) break;
        // Read once, so the nudges below go around a fixed point even if the sprite moves or goes
        // meanwhile.
        engine::Point target = scene::worldPosition(*slot);
        aimAt(target, 20);
        // Nudged about until it settles.
        for (float dy : {-24.0f, -12.0f, 12.0f, 24.0f, 0.0f})
            aimAt(target + engine::Point(0, dy), 6);
        break;
    }
    case Aim::HoldFace:
    case Aim::HoldDots: {
        std::vector<engine::Node*> dots = scene::childrenWithTexture(spa, "SV_Mask_DotDirt.png");
        onScreenOnly(dots);
        if (tool.aim == Aim::HoldDots && dots.empty()) break; // faded away already
        engine::Point target = tool.aim == Aim::HoldDots ? scene::worldPosition(*dots.front()) : face;
        aimAt(target, 20);
        // Swings between 3 units left and 3 right of the target. That is 6 units at a stride of
        // 10, so a swing is a single move, and the hold lasts about 60 of them.
        for (int wiggle = 0; wiggle < 60 && onScreen(); ++wiggle)
            aimAt(target + engine::Point(wiggle % 2 ? 3.0f : -3.0f, 0), 10);
        break;
    }
    }
    // Reached from every aim, also when the screen was left halfway, so no finger stays down for
    // the next action.
    m_session.up();
    m_session.stepFrames(25); // the tool flies home
    m_depth.observe(-1);
}

void DeepMonkey::playSpa(engine::Node& spa) {
    // Half of the actions after a completed visit go on playing, so the finished spa is exercised
    // as well.
    if (m_depth.visitCompleted() && chance(50)) {
        // Done: on to the next level, as the pulsing next asks (the monkey comes back).
        std::vector<engine::Node*> next = scene::shownOnly(scene::withTexture(&spa, "Setting_next.png"));
        if (!next.empty()) {
            tapNode(*next.front());
            return;
        }
    }
    if (chance(8)) {
        hammer({"Button_Next1.png", "Button_Prev.png"});
        return;
    }
    // If the page cannot be reached, m_spaPage stays as it is and the next guided action tries it
    // again.
    if (!turnSpaPage(spa, m_spaPage)) return;
    // Plays the page's tools in table order within one action. Some depend on earlier ones, as the
    // marks are what the heads leave behind.
    for (int i = 0; i < int(std::size(kSpaTools)); ++i)
        if (kSpaTools[i].page == m_spaPage && onScreen()) useSpaTool(spa, i);
    // Moves to the next page and wraps: 3 becomes 4, and 6 becomes 1.
    m_spaPage = m_spaPage % kSpaPages + 1;
}

// --- Makeup and dress-up --------------------------------------------------------------------

bool DeepMonkey::pickInCategory(engine::Node& view, bool dressUp, int category) {
    // Makeup and dress-up work alike and differ here in their file names. Up to six rounds each
    // bring the category one step closer: turn the strip, open the category, scroll its column,
    // and finally tap an item. True means that an item was tapped.
    const char* thumbs = dressUp ? "DV_ThumbImage_" : "MV_ThumbImage_";
    const char* worn = dressUp ? "DV_BigImage_" : "MV_BigImage_";
    const char* buttons = dressUp ? "Dressup_Button" : "MV_MainPanel_Obj_";
    for (int turn = 0; turn < 6 && onScreen(); ++turn) {
        // Shown thumbnails of the category mean that its column is open already; otherwise the
        // round goes to finding its button.
        std::vector<engine::Node*> column;
        for (engine::Node* thumb : scene::shownOnly(scene::withTexturePrefix(&view, thumbs)))
            if (dynamic_cast<engine::MenuImageItem*>(thumb) &&
                scene::thumbnailNumbers(thumb->textureFile()).first == category)
                column.push_back(thumb);
        if (!column.empty()) {
            // A real item (item 1 may stand for none) that she does not wear yet.
            int wearing = 0;
            for (engine::Node* image : scene::withTexturePrefix(&view, worn))
                if (scene::thumbnailNumbers(image->textureFile()).first == category)
                    wearing = scene::thumbnailNumbers(image->textureFile()).second;
            std::vector<engine::Node*> choices;
            for (engine::Node* thumb : column) {
                int item = scene::thumbnailNumbers(thumb->textureFile()).second;
                // Thumbnails in motion are passed over. With items 1 to 5 shown and item 3 worn,
                // the choices are 2, 4 and 5.
                if (item >= 2 && item != wearing && thumb->numberOfRunningActions() == 0)
                    choices.push_back(thumb);
            }
            // Nothing new is visible in this part of the column, so it is scrolled on and the next
            // round looks again. `column` and `choices` are rebuilt there, as the thumbnails may
            // have changed.
            if (choices.empty()) {
                hammer({dressUp ? "DV_SubPanel_NextButton.png" : "MV_SubPanel_NextButton.png"});
                m_session.stepFrames(35);
                continue;
            }
            engine::Node* choice = choices[std::size_t(count(0, int(choices.size()) - 1))];
            tapNode(*choice);
            m_session.stepFrames(count(20, 45));
            if (chance(15) && onScreen()) {
                // Taken off and put on again.
                tapNode(*choice);
                m_session.stepFrames(30);
                if (onScreen()) tapNode(*choice);
                m_session.stepFrames(30);
            }
            return true;
        }
        engine::Node* button = nullptr;
        // The highest category number among the strip's shown buttons, used to choose the
        // direction when the wanted one is not among them.
        int highestShown = 0;
        for (engine::Node* item : scene::withTexturePrefix(&view, buttons)) {
            int number = scene::numberAfter(item->textureFile(), buttons);
            if (!dynamic_cast<engine::MenuImageItem*>(item) || !scene::isShown(*item)) continue;
            highestShown = std::max(highestShown, number);
            if (number == category) button = item;
        }
        if (button) {
            tapNode(*button);
        } else {
            // The strip's page that holds the category.
            const char* arrow =
                category > highestShown ? "MV_MainPanel_NextButton.png" : "MV_MainPanel_PrevButton.png";
            std::vector<engine::Node*> arrows = scene::shownOnly(scene::withTexture(&view, arrow));
            if (arrows.empty()) return false;
            tapNode(*arrows.front());
        }
        m_session.stepFrames(45);
    }
    return false;
}

// Ends a dress-up visit in three steps: done, share, home. Each is skipped when its button is not
// shown, so a visit that was already finished goes straight on to sharing or leaving. The screen
// is checked between them because `view` may be gone after a tap.
void DeepMonkey::finishDressUp(engine::Node& view) {
    std::vector<engine::Node*> done = scene::shownOnly(scene::childrenWithTexture(view, "done.png"));
    if (!done.empty()) {
        tapNode(*done.front());
        m_session.stepFrames(40); // home and share come in after half a second
    }
    if (!onScreen()) return;
    std::vector<engine::Node*> share = scene::shownOnly(scene::childrenWithTexture(view, "Setting_5_1.png"));
    // Sharing and going home are left to chance, so some visits end without one or the other and
    // stay on the finished look.
    if (!share.empty() && chance(80)) {
        tapNode(*share.front());
        m_session.stepFrames(160); // the share keeps every touch off for 2.5 s
    }
    if (!onScreen()) return;
    std::vector<engine::Node*> home = scene::shownOnly(scene::childrenWithTexture(view, "Setting_2_1.png"));
    if (!home.empty() && chance(70)) tapNode(*home.front());
}

void DeepMonkey::playWardrobe(engine::Node& view, bool dressUp) {
    const char* buttons = dressUp ? "Dressup_Button" : "MV_MainPanel_Obj_";
    // Counts hidden buttons too, since the strip shows only part of them at a time. Zero is turned
    // away below, as the count is the divisor at the end of this method.
    int categories = 0;
    for (engine::Node* item : scene::withTexturePrefix(&view, buttons))
        if (dynamic_cast<engine::MenuImageItem*>(item)) ++categories;
    if (categories == 0) return;
    // Finishes once the probe calls the visit complete, or after two rounds of picks: 8 categories
    // allow 16. The small chance also finishes some looks early.
    if (dressUp && (m_depth.visitCompleted() || m_picksThisVisit >= 2 * categories || chance(2))) {
        finishDressUp(view);
        return;
    }
    if (!dressUp && m_depth.visitCompleted() && chance(10)) {
        std::vector<engine::Node*> next = scene::shownOnly(scene::withTexture(&view, "Setting_next.png"));
        if (!next.empty()) {
            tapNode(*next.front());
            return;
        }
    }
    const char* columnNext = dressUp ? "DV_SubPanel_NextButton.png" : "MV_SubPanel_NextButton.png";
    const char* columnPrevious = dressUp ? "DV_SubPanel_PrevButton.png" : "MV_SubPanel_PrevButton.png";
    int roll = count(0, 99);
    // Out of 100 rolls, 8 hammer the arrows, 6 pick and turn at once, 4 close the column, and the
    // remaining 82 choose an item in the next category.
    if (roll < 8) {
        hammer({columnNext, columnPrevious, "MV_MainPanel_NextButton.png", "MV_MainPanel_PrevButton.png"});
        return;
    }
    if (roll < 14) {
        // A pick, and the column turned while it flies.
        std::vector<engine::Node*> thumbs =
            scene::shownOnly(scene::withTexturePrefix(&view, dressUp ? "DV_ThumbImage_" : "MV_ThumbImage_"));
        if (!thumbs.empty()) tapNode(*thumbs[std::size_t(count(0, int(thumbs.size()) - 1))]);
        // A wait of at most three frames, so that the arrows are hit while the picked item is
        // still on its way.
        m_session.stepFrames(count(0, 3));
        if (onScreen()) hammer({columnNext, columnPrevious});
        return;
    }
    if (roll < 18) {
        std::vector<engine::Node*> close = scene::shownOnly(scene::withTexture(&view, "SubPanelClose.png"));
        if (!close.empty()) tapNode(*close.front());
        return;
    }
    // Only successful picks count towards finishing, but the category moves on in either case, so
    // one that cannot be reached does not block the others.
    if (pickInCategory(view, dressUp, m_nextCategory)) ++m_picksThisVisit;
    m_nextCategory = m_nextCategory % categories + 1;
}

} // namespace app
