#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Node;
}

namespace app {

// Looks at the live scene graph the way a player looks at the screen: nodes found by their
// picture, where they are on screen and whether they can be seen. Coordinates are design units
// (the world space of the running scene).
namespace scene {

// The activity or screen node the player sees: the running scene's first child, or while a
// transition runs, the outgoing scene's; null without one.
engine::Node* screenNode();
// The node's content rectangle in design units (the bounding box of its transformed corners).
engine::Rect worldBox(const engine::Node& node);
// The middle of worldBox.
engine::Point worldCentre(const engine::Node& node);
// The node's anchor point in design units: where the game places it.
engine::Point worldPosition(const engine::Node& node);
// Visible with every ancestor, scaled to a size, and at least partly on the 768 x 1024 screen.
bool isShown(const engine::Node& node);
// True while the node or one of its ancestors runs an action (a wobble, a flight, a slide).
bool isBusy(const engine::Node& node);
// Every node under `root` (root included), in drawing order, for which `match` holds.
std::vector<engine::Node*> findAll(engine::Node* root, const std::function<bool(const engine::Node&)>& match);
// Nodes under `root` drawing exactly the picture `file`.
std::vector<engine::Node*> withTexture(engine::Node* root, std::string_view file);
// Nodes under `root` whose picture's name starts with `prefix`.
std::vector<engine::Node*> withTexturePrefix(engine::Node* root, std::string_view prefix);
// `parent`'s own children drawing `file`, leaving out menu items (whose pictures repeat in
// their children).
std::vector<engine::Node*> childrenWithTexture(engine::Node& parent, std::string_view file);
// The number of sprites in the first sprite batch under `root` drawing `file`; 0 without one.
int batchSize(engine::Node* root, std::string_view file);
// The number after `prefix` in a picture's name ("Dressup_Button3.png" and "Dressup_Button"
// give 3), or 0.
int numberAfter(const std::string& file, std::string_view prefix);
// The shown ones of `nodes`.
std::vector<engine::Node*> shownOnly(std::vector<engine::Node*> nodes);
// The two numbers of a thumbnail name such as "MV_ThumbImage_3_Iteam_12.png" (category 3,
// item 12), or {0, 0} when the name has no such numbers.
std::pair<int, int> thumbnailNumbers(const std::string& file);

} // namespace scene
} // namespace app
