#pragma once

#include <cstddef>

#include "engine/Math.h"

namespace engine {

class Renderer;

// Where Node::visit() without arguments draws: a renderer and the transform from a visited
// node's parent space into that renderer's target. A render texture pushes one in begin and
// pops it in end; targets nest.
struct RenderTarget {
    Renderer* renderer = nullptr; // borrowed: whoever pushes it keeps it alive until the pop
    Affine baseTransform;
};

// Makes `target` the innermost one, until the matching popRenderTarget.
void pushRenderTarget(const RenderTarget& target);
// Drops the innermost target; popping with none pushed is a programmer error (asserts).
void popRenderTarget();
// The innermost target, or null when none is pushed.
const RenderTarget* currentRenderTarget();
// How many targets are pushed.
std::size_t renderTargetDepth();

} // namespace engine
