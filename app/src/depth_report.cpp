/*
 * Measures how deep a run of actions gets into the four levels' screens by looking at the live
 * scene graph. observe is the entry point: it notices when a different screen has arrived, hands
 * it to the observer for its type, then samples node count, memory and cached textures. The
 * observers read pictures, running actions, particles and opacity and raise run-wide tallies,
 * while flags in m_visit keep one visit from counting the same state twice. missing turns the
 * tallies into a level's unreached states, and reached and report build on it.
 */
#include "app/DepthReport.h"

#include <algorithm>
#include <cstdio>

#include "app/SceneQuery.h"
#include "app/Session.h"
#include "engine/Director.h"
#include "engine/MenuImageItem.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/TextureCache.h"
#include "engine/TreeDump.h"

namespace app {

// A tool's index here plus one is the number kept in m_tools: HV_Panel_Scissor.png at index 6 is
// stored as 7.
const std::array<const char*, DepthProbe::kHairTools> DepthProbe::kHairToolPictures = {
    "HV_Panel_ShampooBottle.png", "HV_Panel_Towel.png",     "HV_Panel_Shower.png",    "HV_Panel_Hairoil.png",
    "HV_Panel_Comb.png",          "HV_Panel_Dryer.png",     "HV_Panel_Scissor.png",   "HV_Panel_Trimmer.png",
    "HV_Panel_Straightner.png",   "HV_Panel_Curlytool.png", "HV_Panel_SoftCurly.png", "HV_ToolRazor.png"};

// At least 1, because observe divides by the planned count.
DepthProbe::DepthProbe(int plannedActions) : m_planned(std::max(1, plannedActions)) {}

// Replacing the whole Visit clears its flags, so the next visit can count its completion, final
// look, share and home again. The screen's address is kept for comparison, not followed; a new
// node may get a freed one's address, so the arrival order is compared too.
void DepthProbe::startVisit(const engine::Node& screen) {
    m_visit = Visit{};
    m_visit.screen = &screen;
    m_visit.arrival = screen.arrivalOrder();
    m_visit.name = screen.typeName();
    auto known = std::find_if(m_visits.begin(), m_visits.end(),
                              [&](const auto& entry) { return entry.first == m_visit.name; });
    // A new name starts at 0 and is raised just below, so the first visit is number 1 and names
    // stay in first-seen order.
    if (known == m_visits.end()) known = m_visits.insert(m_visits.end(), {m_visit.name, 0});
    m_visitNumber = ++known->second;
}

void DepthProbe::observe(int action) {
    engine::Node* screen = scene::screenNode();
    if (screen && (screen != m_visit.screen || screen->arrivalOrder() != m_visit.arrival ||
                   m_visit.name != screen->typeName()))
        startVisit(*screen);
    if (!screen) m_visitNumber = 0;
    if (screen) {
        std::string name = screen->typeName();
        if (name == "HairSalon")
            observeHairSalon(*screen);
        else if (name == "SpaView")
            observeSpa(*screen);
        else if (name == "MakeUpView")
            observeWardrobe(*screen, false);
        else if (name == "DressupView")
            observeWardrobe(*screen, true);
    }
    // A negative action updates the screen states alone; the samples below need an index to choose
    // their tenth.
    if (action < 0) return;
    std::size_t nodes = runningSceneNodeCount();
    if (nodes > m_mostNodes) {
        m_mostNodes = nodes;
        m_mostNodesScreen = screen ? screen->typeName() : "";
    }
    // With 200 planned, action 45 gives 450 / 200 = 2, the third tenth. Actions beyond the plan
    // fall into the last one, and with fewer than ten planned some tenths get no sample.
    std::size_t tenth = std::min<std::size_t>(9, std::size_t(action) * 10 / std::size_t(m_planned));
    m_residentKb[tenth] = std::max(m_residentKb[tenth], residentKilobytes());
    m_textures[tenth] =
        std::max(m_textures[tenth], engine::Director::instance().textureCache().textureCount());
}

void DepthProbe::observeHairSalon(engine::Node& salon) {
    // One walk: a picture's name is made afresh for every node asked, so each is asked once.
    int bottle = 0;
    engine::forEachNode(&salon, [&](engine::Node& node, int) {
        if (std::string_view(node.typeName()) == "SpriteBatch") {
            std::string file = node.textureFile();
            if (file == "HV_ShampooBubble.png")
                m_mostBubbles = std::max(m_mostBubbles, int(node.childCount()));
            if (file == "HV_sprywater.png") m_mostDrops = std::max(m_mostDrops, int(node.childCount()));
            return;
        }
        // Tools and bottles are looked for among the salon's direct children, so the same picture
        // deeper in the tree or on a menu item does not count.
        if (node.parent() != &salon || dynamic_cast<engine::MenuImageItem*>(&node)) return;
        std::string file = node.textureFile();
        // The selected tool or bottle is the one that wobbles on the shelf.
        bool wobbles = node.numberOfRunningActions() > 0 && scene::isShown(node);
        if (file == kDyePicture) {
            // The bottles share one picture, so each is known by its place in the walk. Still ones
            // must be counted too: if only the third wobbles, 3 is inserted, not 1.
            ++bottle;
            if (wobbles) m_dyes.insert(bottle);
            return;
        }
        for (int tool = 0; tool < kHairTools && wobbles; ++tool)
            if (file == kHairToolPictures[std::size_t(tool)]) {
                m_tools.insert(tool + 1);
                break;
            }
    });
}

void DepthProbe::observeSpa(engine::Node& spa) {
    int rewards = 0;
    bool pulses = false;
    engine::forEachNode(&spa, [&](engine::Node& node, int) {
        if (auto* particles = dynamic_cast<engine::ParticleSystem*>(&node)) {
            if (particles->descriptionFile() == "clean.plist") ++rewards;
        } else if (dynamic_cast<engine::MenuImageItem*>(&node) && node.numberOfRunningActions() > 0 &&
                   node.textureFile() == "Setting_next.png") {
            pulses = true; // with every step done the toolbar's next pulses
        }
    });
    // Rewards are those present together at one observation, so the peak is kept, not a sum: 2, 5,
    // then 3 leaves 5.
    m_visit.rewards = std::max(m_visit.rewards, rewards);
    m_mostRewards = std::max(m_mostRewards, rewards);
    // The pulse can be seen after many actions of one visit; the flag counts it once, so a further
    // completion needs a new visit.
    if (pulses && !m_visit.completed) {
        m_visit.completed = true;
        ++m_spaCompletions;
    }
}

// The completion particle is looked for anywhere in the tree on both screens; final look, share
// and home only among dress-up's direct children.
void DepthProbe::observeWardrobe(engine::Node& view, bool dressUp) {
    bool complete = false;
    engine::forEachNode(&view, [&](engine::Node& node, int) {
        if (auto* particles = dynamic_cast<engine::ParticleSystem*>(&node)) {
            complete = complete || particles->descriptionFile() == "PhaseCompleteParticle.plist";
            return;
        }
        if (!dressUp || node.parent() != &view || dynamic_cast<engine::MenuImageItem*>(&node)) return;
        // The final look parks the done button and brings home and share on screen; a tapped
        // home or share dims its picture by one step while it acts.
        std::string file = node.textureFile();
        if (file == "Setting_2_1.png") {
            if (!m_visit.finalLook && scene::isShown(node)) {
                m_visit.finalLook = true;
                ++m_finalLooks;
            }
            // 254 is one below full opacity, so a tap on home is noticed only when an observation
            // falls while the picture is dimmed.
            if (!m_visit.home && node.opacity() == 254) {
                m_visit.home = true;
                ++m_homes;
            }
        } else if (file == "Setting_5_1.png" && !m_visit.shared && node.opacity() == 254) {
            m_visit.shared = true;
            ++m_shares;
        }
    });
    if (complete && !m_visit.completed) {
        m_visit.completed = true;
        ++(dressUp ? m_dressupCompletions : m_makeupCompletions);
    }
}

std::vector<std::string> DepthProbe::missing(int level) const {
    std::vector<std::string> missing;
    auto need = [&](bool reached, const char* state) {
        if (!reached) missing.emplace_back(state);
    };
    switch (level) {
    case 1:
        need(int(m_tools.size()) == kHairTools, "every tool");
        need(int(m_dyes.size()) == kDyes, "every dye");
        need(m_mostBubbles >= kFoamPile, "a foam pile");
        break;
    case 2:
        need(m_spaCompletions >= kSpaCompletions, "the spa's completion in two visits");
        break;
    case 3:
        need(m_makeupCompletions > 0, "the makeup completion");
        break;
    case 4:
        need(m_finalLooks > 0, "the final look");
        need(m_shares > 0, "the share");
        need(m_homes > 0, "home");
        break;
    default:
        break;
    }
    return missing;
}

// The totals must match the number of need calls for the level in missing. On level 4 with only
// home missing, 3 - 1 gives 2; a level outside 1 to 4 gives 0.
int DepthProbe::reached(int level) const {
    int all = level == 1 || level == 4 ? 3 : level == 2 || level == 3 ? 1 : 0;
    return all - int(missing(level).size());
}

std::string DepthProbe::report(int level) const {
    char line[512];
    std::string text;
    std::string visits;
    for (const auto& [name, count] : m_visits)
        visits += (visits.empty() ? "" : " ") + name + "=" + std::to_string(count);
    text += "depth: visits " + (visits.empty() ? std::string("none") : visits) + "\n";
    std::snprintf(line, sizeof line,
                  "depth: hair salon tools=%zu/%d dyes=%zu/%d most-bubbles=%d most-drops=%d\n",
                  m_tools.size(), kHairTools, m_dyes.size(), kDyes, m_mostBubbles, m_mostDrops);
    text += line;
    std::snprintf(line, sizeof line, "depth: spa most-rewards=%d completions=%d\n", m_mostRewards,
                  m_spaCompletions);
    text += line;
    std::snprintf(line, sizeof line, "depth: makeup completions=%d\n", m_makeupCompletions);
    text += line;
    std::snprintf(line, sizeof line, "depth: dress-up completions=%d final-looks=%d shares=%d homes=%d\n",
                  m_dressupCompletions, m_finalLooks, m_shares, m_homes);
    text += line;
    std::snprintf(line, sizeof line, "depth: most-nodes=%zu on %s\n", m_mostNodes,
                  m_mostNodesScreen.empty() ? "-" : m_mostNodesScreen.c_str());
    text += line;
    text += "depth: resident-mb by tenth";
    for (std::size_t kb : m_residentKb) {
        std::snprintf(line, sizeof line, " %.1f", double(kb) / 1024);
        text += line;
    }
    text += "\n";
    text += "depth: textures-cached by tenth";
    for (std::size_t textures : m_textures)
        text += " " + std::to_string(textures);
    text += "\n";
    if (level >= 1 && level <= 4) {
        std::vector<std::string> absent = missing(level);
        std::string list;
        for (const std::string& state : absent)
            list += (list.empty() ? "" : ", ") + state;
        // Reached plus absent gives back the level's total, so 2 reached and 1 absent prints "2 of
        // 3".
        std::snprintf(line, sizeof line, "depth: level %d reached %d of %d deep states%s%s\n", level,
                      reached(level), reached(level) + int(absent.size()),
                      absent.empty() ? "" : "; missing: ", list.c_str());
        text += line;
    }
    return text;
}

} // namespace app
