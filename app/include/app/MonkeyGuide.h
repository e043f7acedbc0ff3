#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

#include "app/DepthReport.h"
#include "app/Session.h"
#include "engine/Math.h"

namespace engine {
class Node;
}

namespace app {

// A monkey that goes deep into one level. Its random actions (taps, drags, held fingers lifted
// or cancelled, trips to the background) keep off the level's ways out (the level button, the
// toolbar's next and previous, home, key releases) and leave only on purpose, about once every
// `leaveEvery` actions; guided actions play the level's own moves, finding tools, pages, items,
// the hair, the face, the column and the bar in the live scene.
struct DeepMonkeyOptions {
    int actions = 0;
    std::uint32_t seed = 1;
    std::size_t nodeLimit = 5000;
    int level = 1;
    // Mean number of actions between two deliberate exits; 0: never leaves on purpose.
    int leaveEvery = 1000;
    // Share of the actions, in percent, that are the level's own moves (0 for a monkey that
    // only stays).
    int guidedPercent = 0;
};

class DeepMonkey {
  public:
    DeepMonkey(Session& session, DeepMonkeyOptions options);

    // Plays the session; the report has the same meaning as the plain monkey's, with
    // `depth` telling how deep it went.
    Session::MonkeyReport run();
    const DepthProbe& depth() const { return m_depth; }
    // Deliberate exits taken.
    int leaves() const { return m_leaves; }

  private:
    float uniform(float low, float high);
    int count(int low, int high);
    bool chance(int percent) { return count(0, 99) < percent; }
    engine::Point anywhere();
    // A random point off every way out of the running screen.
    engine::Point freePoint();
    void randomAction(Session::MonkeyReport& report);
    void leaveOnPurpose();
    void guidedAction();
    // Whether the screen the guided action began on still runs (it may have been left by a
    // tap of an earlier action, after a delay); nothing of it is touched once it does not.
    bool onScreen() const;
    // Taps `node`'s middle and looks at the scene at once, so short-lived states are seen.
    void tapNode(const engine::Node& node);
    // The held finger to `to` in moves of about `stride` units, a frame after each.
    void glide(engine::Point to, float stride);
    void hammer(const std::vector<const char*>& arrows);

    void playHairSalon(engine::Node& salon);
    bool showHairItem(engine::Node& salon, int item);
    engine::Node* hairItem(engine::Node& salon, int item);
    void strokeHair(engine::Node& salon, int waypoints, float maxX);
    void pileFoam(engine::Node& salon);

    void playSpa(engine::Node& spa);
    bool turnSpaPage(engine::Node& spa, int page);
    void useSpaTool(engine::Node& spa, int tool);

    void playWardrobe(engine::Node& view, bool dressUp);
    bool pickInCategory(engine::Node& view, bool dressUp, int category);
    void finishDressUp(engine::Node& view);

    Session& m_session;
    DeepMonkeyOptions m_options;
    std::mt19937 m_random;
    DepthProbe m_depth;
    int m_leaves = 0;
    const engine::Node* m_screen = nullptr;
    std::uint64_t m_screenArrival = 0;
    int m_hairDirection = 1;
    int m_spaPage = 1;
    int m_visitPlanned = 0; // the visit the per-visit plans below belong to
    int m_nextCategory = 1;
    int m_picksThisVisit = 0;
};

} // namespace app
