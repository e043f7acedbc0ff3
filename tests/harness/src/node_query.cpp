#include "harness/NodeQuery.h"

#include "engine/Node.h"
#include "engine/TransitionScene.h"

namespace harness {

namespace {
template <class Visit> void walk(engine::Node* node, int depth, const Visit& visit) {
    if (!node) return;
    const auto& children = node->children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
        walk(children[i].get(), depth + 1, visit);
    visit(*node, depth);
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(node)) {
        walk(transition->outScene(), depth + 1, visit);
        walk(transition->inScene(), depth + 1, visit);
    }
    for (; i < children.size(); ++i)
        walk(children[i].get(), depth + 1, visit);
}
} // namespace

std::vector<engine::Node*> findAll(engine::Node* root, const NodePredicate& predicate) {
    std::vector<engine::Node*> found;
    walk(root, 0, [&](engine::Node& node, int) {
        if (predicate(node)) found.push_back(&node);
    });
    return found;
}

engine::Node* findFirst(engine::Node* root, const NodePredicate& predicate) {
    std::vector<engine::Node*> found = findAll(root, predicate);
    return found.empty() ? nullptr : found.front();
}

engine::Node* findByTag(engine::Node* root, int tag) {
    return findFirst(root, [tag](const engine::Node& node) { return node.tag() == tag; });
}

engine::Node* findByTexture(engine::Node* root, const std::string& file) {
    return findFirst(root, [&file](const engine::Node& node) { return node.textureFile() == file; });
}

std::string dumpTree(engine::Node* root) {
    std::string text;
    walk(root, 0, [&](engine::Node& node, int depth) {
        text.append(std::size_t(depth) * 2, ' ');
        text += node.describe();
        text += '\n';
    });
    return text;
}

} // namespace harness
