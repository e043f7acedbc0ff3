#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class Node;

// Visits `root` and its subtree in drawing order (children with negative z before their
// parent), with each node's depth below `root`. A transition's outgoing and incoming scenes
// count as its children, drawn before its own. The tree must not change during the visit.
void forEachNode(Node* root, const std::function<void(Node& node, int depth)>& visit);
// How many nodes forEachNode visits.
std::size_t countNodes(Node* root);
// The scene dump: one Node::describe line per node, indented two blanks per level.
std::string dumpTree(Node* root);

} // namespace engine
