/*
 * Keeps a stack of render targets by value, the last one pushed being current. The pointer from
 * currentRenderTarget points into the vector, so a later push or pop can invalidate it.
 */
#include "engine/RenderTarget.h"

#include <cassert>
#include <vector>

namespace engine {

namespace {
std::vector<RenderTarget>& stack() {
    static std::vector<RenderTarget> targets;
    return targets;
}
} // namespace

void pushRenderTarget(const RenderTarget& target) {
    stack().push_back(target);
}

void popRenderTarget() {
    assert(!stack().empty() && "popRenderTarget without a matching pushRenderTarget");
    if (!stack().empty()) stack().pop_back();
}

const RenderTarget* currentRenderTarget() {
    return stack().empty() ? nullptr : &stack().back();
}

std::size_t renderTargetDepth() {
    return stack().size();
}

} // namespace engine
