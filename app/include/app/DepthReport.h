#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace app {

// What a monkey session reached, read from the live scene after every action: the levels
// entered, each level's deep states (the hair salon's tools, dyes and foam, the spa's rewards
// and completions, the makeup and dress-up completions, the final look, share and home), the
// most nodes, and the resident memory and the texture cache's pictures of each tenth of the
// session.
class DepthProbe {
  public:
    // Bubbles on the head that count as a foam pile.
    static constexpr int kFoamPile = 480;
    // Spa completions, each in a visit of its own, that a guided session must see.
    static constexpr int kSpaCompletions = 2;
    // The hair salon's tools and dye bottles.
    static constexpr int kHairTools = 12;
    static constexpr int kDyes = 12;
    // The hair salon's tool pictures, in the order of its tool numbers.
    static const std::array<const char*, kHairTools> kHairToolPictures;
    static constexpr const char* kDyePicture = "HV_Color_Bottle_Part2.png";

    explicit DepthProbe(int plannedActions);

    // Looks at the running scene after action `action` (0-based; -1 for a look in the middle
    // of an action, which records states but no memory).
    void observe(int action);

    // The report, one "depth: ..." line each, always the same lines in the same order.
    std::string report(int level) const;
    // The deep states of `level` (1..4) not reached; empty when all were.
    std::vector<std::string> missing(int level) const;
    // How many of `level`'s deep states were reached.
    int reached(int level) const;

    // Readings the guided monkey plans with.
    int mostBubbles() const { return m_mostBubbles; }
    bool hasSelectedTool(int tool) const { return m_tools.count(tool) > 0; }
    bool hasSelectedDye(int bottle) const { return m_dyes.count(bottle) > 0; }
    // Whether the current visit has seen its level's completion (spa, makeup, dress-up).
    bool visitCompleted() const { return m_visit.completed; }
    // The number of visits so far to the screen now running (0 when none runs).
    int visitNumber() const { return m_visitNumber; }

  private:
    struct Visit {
        const engine::Node* screen = nullptr;
        std::uint64_t arrival = 0; // with the address, tells a new screen from an old one
        std::string name;
        bool completed = false;
        bool finalLook = false;
        bool shared = false;
        bool home = false;
        int rewards = 0;
    };
    void startVisit(const engine::Node& screen);
    void observeHairSalon(engine::Node& salon);
    void observeSpa(engine::Node& spa);
    void observeWardrobe(engine::Node& view, bool dressUp);

    int m_planned;
    std::vector<std::pair<std::string, int>> m_visits; // screen name, visits, in order first seen
    Visit m_visit;
    int m_visitNumber = 0;
    std::set<int> m_tools;
    std::set<int> m_dyes;
    int m_mostBubbles = 0;
    int m_mostDrops = 0;
    int m_mostRewards = 0;
    int m_spaCompletions = 0;
    int m_makeupCompletions = 0;
    int m_dressupCompletions = 0;
    int m_finalLooks = 0;
    int m_shares = 0;
    int m_homes = 0;
    std::size_t m_mostNodes = 0;
    std::string m_mostNodesScreen;
    std::array<std::size_t, 10> m_residentKb{};
    std::array<std::size_t, 10> m_textures{}; // the texture cache's pictures
};

} // namespace app
