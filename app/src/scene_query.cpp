/*
 * Finds nodes in the running scene's tree and answers questions about where they are, whether they
 * show and what their texture file names encode. A caller usually starts from screenNode(),
 * narrows the tree with a texture search and passes the result through shownOnly(). The searches
 * return plain pointers that own nothing, so they hold only while the tree keeps those nodes.
 */
#include "app/SceneQuery.h"

#include <algorithm>
#include <charconv>

#include "engine/Director.h"
#include "engine/MenuImageItem.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "engine/TreeDump.h"

namespace app::scene {

namespace {
constexpr engine::Rect kScreen{0, 0, 768, 1024};
}

engine::Node* screenNode() {
    engine::Node* scene = engine::Director::instance().runningScene();
    // During a transition the running scene is the transition itself, so its outScene() is
    // searched in its place.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->outScene();
    return scene && scene->childCount() ? scene->children().front().get() : nullptr;
}

engine::Rect worldBox(const engine::Node& node) {
    engine::Size size = node.contentSize();
    return node.nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

engine::Point worldCentre(const engine::Node& node) {
    engine::Rect box = worldBox(node);
    return {box.midX(), box.midY()};
}

engine::Point worldPosition(const engine::Node& node) {
    // A node's position is in its parent's space, so the parent does the conversion; a root's
    // position is used as it is.
    return node.parent() ? node.parent()->convertToWorldSpace(node.position()) : node.position();
}

bool isShown(const engine::Node& node) {
    // A hidden or zero-scaled ancestor hides everything below it, so the whole chain up to the
    // root is checked before the box.
    for (const engine::Node* at = &node; at; at = at->parent())
        if (!at->isVisible() || at->scaleX() == 0 || at->scaleY() == 0) return false;
    engine::Rect box = worldBox(node);
    return box.size.width > 1 && box.size.height > 1 && box.intersectsRect(kScreen);
}

bool isBusy(const engine::Node& node) {
    // An action on an ancestor counts too, because it can move or change this node with it.
    for (const engine::Node* at = &node; at; at = at->parent())
        if (at->numberOfRunningActions() > 0) return true;
    return false;
}

std::vector<engine::Node*> findAll(engine::Node* root,
                                   const std::function<bool(const engine::Node&)>& match) {
    std::vector<engine::Node*> found;
    engine::forEachNode(root, [&](engine::Node& node, int) {
        if (match(node)) found.push_back(&node);
    });
    return found;
}

std::vector<engine::Node*> withTexture(engine::Node* root, std::string_view file) {
    return findAll(root, [&](const engine::Node& node) { return node.textureFile() == file; });
}

std::vector<engine::Node*> withTexturePrefix(engine::Node* root, std::string_view prefix) {
    return findAll(root, [&](const engine::Node& node) { return node.textureFile().rfind(prefix, 0) == 0; });
}

std::vector<engine::Node*> childrenWithTexture(engine::Node& parent, std::string_view file) {
    std::vector<engine::Node*> found;
    // Looks at direct children only, and leaves out menu items even when their texture matches.
    for (const auto& child : parent.children())
        if (child->textureFile() == file && !dynamic_cast<engine::MenuImageItem*>(child.get()))
            found.push_back(child.get());
    return found;
}

int batchSize(engine::Node* root, std::string_view file) {
    // The first matching batch decides; 0 means either an empty batch or none at all.
    for (engine::Node* batch : withTexture(root, file))
        if (std::string_view(batch->typeName()) == "SpriteBatch") return int(batch->childCount());
    return 0;
}

int numberAfter(const std::string& file, std::string_view prefix) {
    if (file.rfind(prefix, 0) != 0) return 0;
    int number = 0;
    // Parsing stops at the first character that is not a digit: with prefix "level", "level12.png"
    // gives 12. Without digits the result stays 0.
    std::from_chars(file.data() + prefix.size(), file.data() + file.size(), number);
    return number;
}

std::vector<engine::Node*> shownOnly(std::vector<engine::Node*> nodes) {
    nodes.erase(
        std::remove_if(nodes.begin(), nodes.end(), [](engine::Node* node) { return !isShown(*node); }),
        nodes.end());
    return nodes;
}

std::pair<int, int> thumbnailNumbers(const std::string& file) {
    // "<prefix>_<category>_Iteam_<item>.png"
    std::size_t item = file.rfind("_Iteam_");
    if (item == std::string::npos) return {0, 0};
    std::size_t category = file.rfind('_', item - 1);
    if (category == std::string::npos) return {0, 0};
    int c = 0, n = 0;
    const char* text = file.data();
    // For "a_3_Iteam_12.png", category is 1 and item is 3, so this reads "3"; the next line skips
    // the 7 characters of the marker and reads 12.
    std::from_chars(text + category + 1, text + item, c);
    std::from_chars(text + item + 7, text + file.size(), n);
    return {c, n};
}

} // namespace app::scene
