#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace harness {

using NodePredicate = std::function<bool(const engine::Node&)>;

// Every node of `root`'s subtree (root included) that satisfies `predicate`, depth first in
// drawing order. A transition's outgoing and incoming scenes count as its subtree.
std::vector<engine::Node*> findAll(engine::Node* root, const NodePredicate& predicate);
engine::Node* findFirst(engine::Node* root, const NodePredicate& predicate);
engine::Node* findByTag(engine::Node* root, int tag);
// The first node drawing the image file `file` (sprites, batches, menu items).
engine::Node* findByTexture(engine::Node* root, const std::string& file);
// One describe() line per node, indented two spaces a level: what scene dumps hold.
std::string dumpTree(engine::Node* root);

} // namespace harness
