/*
 * Walks a node tree depth first: children with negative z, then the node itself, then the other
 * children. Counting and dumping are both visits of this walk, and a null root gives none.
 */
#include "engine/TreeDump.h"

#include "engine/Node.h"
#include "engine/TransitionScene.h"

namespace engine {

namespace {
void walk(Node* node, int depth, const std::function<void(Node&, int)>& visit) {
    if (!node) return;
    const auto& children = node->children();
    std::size_t i = 0;
    // Stops at the first child whose z is 0 or more, so it relies on sorted children: with -1, 0,
    // 2, one child comes before the node.
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
        walk(children[i].get(), depth + 1, visit);
    visit(*node, depth);
    if (auto* transition = dynamic_cast<TransitionScene*>(node)) {
        walk(transition->outScene(), depth + 1, visit);
        walk(transition->inScene(), depth + 1, visit);
    }
    for (; i < children.size(); ++i)
        walk(children[i].get(), depth + 1, visit);
}
} // namespace

void forEachNode(Node* root, const std::function<void(Node& node, int depth)>& visit) {
    walk(root, 0, visit);
}

std::size_t countNodes(Node* root) {
    std::size_t count = 0;
    forEachNode(root, [&](Node&, int) { ++count; });
    return count;
}

std::string dumpTree(Node* root) {
    std::string text;
    forEachNode(root, [&](Node& node, int depth) {
        text.append(std::size_t(depth) * 2, ' ');
        text += node.describe();
        text += '\n';
    });
    return text;
}

} // namespace engine
