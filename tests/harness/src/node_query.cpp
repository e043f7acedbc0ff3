/*
 * Searches a node tree by collecting matches from one walk of engine::forEachNode, in the order it
 * visits. The single-result look-ups are predicates handed to findFirst, which takes the front of
 * findAll's list.
 */
#include "harness/NodeQuery.h"

#include "engine/Node.h"
#include "engine/TreeDump.h"

namespace harness {

std::vector<engine::Node*> findAll(engine::Node* root, const NodePredicate& predicate) {
    std::vector<engine::Node*> found;
    engine::forEachNode(root, [&](engine::Node& node, int) {
        if (predicate(node)) found.push_back(&node);
    });
    return found;
}

// The walk does not stop at the first match, so the predicate also runs on later nodes and should
// have no side effects. No match gives null.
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
    return engine::dumpTree(root);
}

} // namespace harness
