/*
 * Implements the scene tree: a node holds counted references to its children, and each child
 * points back through a plain m_parent. Position, scale, rotation and anchor combine into
 * transforms that serve both drawing and hit tests. Enter, exit and cleanup run down the tree over
 * snapshots, since callbacks may add or remove children. Actions, timers and listeners live in the
 * Director's managers, and cleanup() detaches a node and its children from them.
 */
#include "engine/Node.h"

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/RenderTarget.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// Ties in z are broken by this counter; it is global so that "added later" has one meaning.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

std::uint8_t multiplyOpacity(std::uint8_t a, std::uint8_t b) {
    // Adding 127 before the division rounds to the nearest value: 128 with 128 gives 16511 / 255 =
    // 64. A factor of 255 leaves the other value unchanged.
    return static_cast<std::uint8_t>((unsigned(a) * unsigned(b) + 127u) / 255u);
}

// Where a point lands when it cannot be mapped: far outside any box, yet finite, so
// distances and comparisons stay well defined.
constexpr Point kFarAway(-1.0e30f, -1.0e30f);
} // namespace

Node* Node::create() {
    Node* node = new Node();
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node() {
    // A child that is also held elsewhere may outlive this node, so its back pointer must not
    // dangle.
    for (RefPtr<Node>& child : m_children)
        child->m_parent = nullptr;
    // Nodes without listeners skip the call, because instance() would create a director if there
    // is none.
    if (m_listenerCount > 0) Director::instance().eventDispatcher().removeListenersForTarget(this);
}

// --- Hierarchy -----------------------------------------------------------------------------

void Node::addChild(Node* child, int localZ, int tag) {
    assert(child && "addChild: the child is null");
    assert(child != this && "addChild: a node cannot be its own child");
    assert(!child->m_parent && "addChild: the child already has a parent; remove it from there first");
    // Repeats the asserted conditions, since builds with NDEBUG drop the asserts; a bad call then
    // changes nothing.
    if (!child || child == this || child->m_parent) return;
    if (tag != kNoTag) child->m_tag = tag;
    child->m_localZ = localZ;
    child->m_arrival = nextArrival();
    child->m_parent = this;
    m_children.emplace_back(child);
    m_childrenSorted = false;
    // Under a running parent the child enters at once; otherwise it enters together with the
    // parent. This comes last because onEnter() may already ask for the parent or its children.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(static_cast<std::size_t>(it - m_children.begin()), cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // Held until the end: exit and clean-up code may drop the last other reference.
    RefPtr<Node> child = m_children[index];
    // The exit callbacks run while the child is still attached, so they can still reach its
    // parent.
    if (child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The callbacks above may have changed the children; find the child again.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // A callback may have removed the child already, or even moved it to another parent; then
    // nothing is left to do here.
    if (it != m_children.end() && child->m_parent == this) {
        child->m_parent = nullptr;
        m_children.erase(it);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // Tags need not be unique; the first match in drawing order is the one removed.
    if (Node* child = childByTag(tag)) removeChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Works on a copy because each removal erases from m_children and exit code may remove
    // siblings too; removeChild() skips those that are already gone.
    std::vector<RefPtr<Node>> snapshot = m_children;
    for (const RefPtr<Node>& child : snapshot)
        removeChild(child.get(), cleanup);
}

Node* Node::childByTag(int tag) const {
    for (const RefPtr<Node>& child : children())
        if (child->m_tag == tag) return child.get();
    return nullptr;
}

const std::vector<RefPtr<Node>>& Node::children() const {
    // Sorting on demand lets a run of addChild() calls cost one sort. The caller gets a reference
    // to the live vector and must copy it before running code that may change the children.
    sortChildrenIfNeeded();
    return m_children;
}

std::size_t Node::childCount() const {
    return m_children.size();
}

void Node::sortChildrenIfNeeded() const {
    if (m_childrenSorted) return;
    // Arrival numbers do not repeat, so no two children tie and a plain sort gives a fixed order.
    // Children with z 0, -1, 0 and arrivals 5, 7, 6 end up as arrivals 7, 5, 6.
    std::sort(m_children.begin(), m_children.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->m_localZ != b->m_localZ) return a->m_localZ < b->m_localZ;
        return a->m_arrival < b->m_arrival;
    });
    m_childrenSorted = true;
}

void Node::reorderChild(Node* child, int localZ) {
    assert(child && child->m_parent == this && "reorderChild: not a child of this node");
    if (!child || child->m_parent != this) return;
    child->m_localZ = localZ;
    // The new arrival number puts the child above its siblings of equal z, even when its z stays
    // the same.
    child->m_arrival = nextArrival();
    m_childrenSorted = false;
}

void Node::setLocalZOrder(int localZ) {
    if (m_parent)
        m_parent->reorderChild(this, localZ);
    else
        m_localZ = localZ;
}

// --- Geometry ------------------------------------------------------------------------------

void Node::setPosition(Point position) {
    m_position = position;
}

void Node::setAnchorPoint(Point anchor) {
    m_anchor = anchor;
}

Point Node::anchorPointInPoints() const {
    return Point(m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height);
}

void Node::setContentSize(Size size) {
    m_contentSize = size;
}

void Node::setScale(float scale) {
    m_scaleX = m_scaleY = scale;
}

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
}

void Node::setScaleX(float scaleX) {
    m_scaleX = scaleX;
}

void Node::setScaleY(float scaleY) {
    m_scaleY = scaleY;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorForPosition = ignore;
}

void Node::fillWindow(Point anchor) {
    // The size is read once; a later change of the window size does not reach this node by itself.
    setContentSize(Director::instance().windowSize());
    setAnchorPoint(anchor);
    setIgnoreAnchorPointForPosition(true);
}

// --- Look ----------------------------------------------------------------------------------

void Node::setVisible(bool visible) {
    m_visible = visible;
}

void Node::setOpacity(std::uint8_t opacity) {
    m_opacity = opacity;
}

std::uint8_t Node::displayedOpacity() const {
    // The walk upwards stops at the first parent that does not cascade. A node at 128 under a
    // cascading parent displayed at 128 shows at 64.
    std::uint8_t inherited = (m_parent && m_parent->m_cascadeOpacity) ? m_parent->displayedOpacity() : 255;
    return multiplyOpacity(m_opacity, inherited);
}

void Node::setColor(Rgb color) {
    m_color = color;
}

// --- Transforms ----------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    Point anchor = anchorPointInPoints();
    // A node that ignores its anchor for position still turns and scales about it.
    Point origin = m_ignoreAnchorForPosition ? m_position + anchor : m_position;
    // Read from right to left: bring the anchor to the origin, scale, turn, then move into place.
    // For a 100x50 node with a centred anchor, position (200, 100) and scale 2, the corner (0, 0)
    // goes to (-50, -25), then (-100, -50), then (100, 50).
    return Affine::translation(origin.x, origin.y) * Affine::rotationClockwise(m_rotation) *
           Affine::scaling(m_scaleX, m_scaleY) * Affine::translation(-anchor.x, -anchor.y);
}

Affine Node::nodeToWorldTransform() const {
    Affine transform = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so it applies after everything below it.
    for (const Node* p = m_parent; p; p = p->m_parent)
        transform = p->nodeToParentTransform() * transform;
    return transform;
}

Point Node::convertToNodeSpace(Point worldPoint) const {
    Affine toWorld = nodeToWorldTransform();
    // A scale of zero on this node or on an ancestor makes the determinant zero, and no inverse
    // exists.
    if (!toWorld.isInvertible()) return kFarAway;
    Point p = toWorld.inverted().apply(worldPoint);
    // The inverse of a very small scale can still overflow, so the result is checked as well.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return kFarAway;
    return p;
}

Point Node::convertToWorldSpace(Point nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    // The box is in the parent's coordinates and, for a turned node, larger than the node itself.
    return nodeToParentTransform().apply(Rect(Point(), m_contentSize));
}

// --- Life ----------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child that a callback adds now enters through
    // addChild(). It is not in the snapshot below, so it does not enter twice.
    m_running = true;
    std::vector<RefPtr<Node>> snapshot = children();
    for (const RefPtr<Node>& child : snapshot)
        if (child->m_parent == this) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> snapshot = children();
    for (const RefPtr<Node>& child : snapshot)
        if (child->m_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> snapshot = children();
    for (const RefPtr<Node>& child : snapshot)
        if (child->m_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    std::vector<RefPtr<Node>> snapshot = children();
    for (const RefPtr<Node>& child : snapshot)
        if (child->m_parent == this) child->onExit();
    // Cleared last, so the node still counts as running while its children exit.
    m_running = false;
}

void Node::cleanup() {
    // Dropping actions, timers or listeners may release the last other reference to this node;
    // this one keeps it alive to the end of the function.
    RefPtr<Node> self(this);
    stopAllActions();
    unscheduleAllCallbacks();
    if (m_listenerCount > 0) Director::instance().eventDispatcher().removeListenersForTarget(this);
    std::vector<RefPtr<Node>> snapshot = m_children;
    for (const RefPtr<Node>& child : snapshot)
        child->cleanup();
}

// --- Actions -------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "runAction: the action is null");
    if (!action) return nullptr;
    // The pause state goes along because pause() only reaches what is registered when it is
    // called; the timer methods below pass it for the same reason.
    Director::instance().actionManager().addAction(action, this, m_paused);
    return action;
}

void Node::stopAllActions() {
    Director::instance().actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action) Director::instance().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::instance().actionManager().removeActionByTag(tag, this);
}

Action* Node::actionByTag(int tag) const {
    return Director::instance().actionManager().actionByTag(tag, this);
}

std::size_t Node::numberOfRunningActions() const {
    return Director::instance().actionManager().numberOfRunningActionsInTarget(this);
}

// --- Timers --------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    Director::instance().scheduler().scheduleUpdate(this, m_paused);
}

void Node::unscheduleUpdate() {
    Director::instance().scheduler().unscheduleUpdate(this);
}

void Node::update(Seconds) {}

void Node::schedule(TimerCallback callback, Seconds interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, Seconds(0), key);
}

void Node::schedule(TimerCallback callback, Seconds interval, unsigned repeat, Seconds delay,
                    const std::string& key) {
    Director::instance().scheduler().schedule(std::move(callback), this, interval, repeat, delay, m_paused,
                                              key);
}

void Node::scheduleOnce(TimerCallback callback, Seconds delay, const std::string& key) {
    Director::instance().scheduler().schedule(std::move(callback), this, Seconds(0), 0, delay, m_paused, key);
}

void Node::unschedule(const std::string& key) {
    Director::instance().scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::instance().scheduler().unscheduleAllForTarget(this);
}

// Acts on this node alone and does not walk its children. Listeners need no call of their own, as
// the dispatcher checks the owner's pause state before it delivers an event.
void Node::pause() {
    m_paused = true;
    Director::instance().scheduler().pauseTarget(this);
    Director::instance().actionManager().pauseTarget(this);
}

void Node::resume() {
    m_paused = false;
    Director::instance().scheduler().resumeTarget(this);
    Director::instance().actionManager().resumeTarget(this);
}

// --- Drawing -------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Affine& parentToTarget, std::uint8_t parentOpacity) {
    // Hides the whole subtree, because children are only visited from here.
    if (!m_visible) return;
    Affine toTarget = parentToTarget * nodeToParentTransform();
    std::uint8_t displayed = multiplyOpacity(m_opacity, parentOpacity);
    // Without cascading, children start again from full opacity, whatever this node shows.
    std::uint8_t forChildren = m_cascadeOpacity ? displayed : 255;
    sortChildrenIfNeeded();
    if (m_children.empty()) {
        draw(renderer, toTarget, displayed);
        return;
    }
    // Drawing code may change the tree; walk a snapshot and skip what left meanwhile.
    std::vector<RefPtr<Node>> snapshot = m_children;
    std::size_t i = 0;
    // Relies on the sort above, which puts the negative z values first. With children at -1, 0 and
    // 2, the one at -1 is drawn, then this node, then those at 0 and 2.
    for (; i < snapshot.size() && snapshot[i]->m_localZ < 0; ++i)
        if (snapshot[i]->m_parent == this) snapshot[i]->visit(renderer, toTarget, forChildren);
    draw(renderer, toTarget, displayed);
    for (; i < snapshot.size(); ++i)
        if (snapshot[i]->m_parent == this) snapshot[i]->visit(renderer, toTarget, forChildren);
}

void Node::visit() {
    const RenderTarget* target = currentRenderTarget();
    if (!target || !target->renderer) return;
    // Works on a copy, so that drawing code which changes the current target does not affect this
    // call. The node's parents are not applied: drawing starts from the target's base transform at
    // full opacity.
    RenderTarget copy = *target;
    visit(*copy.renderer, copy.baseTransform, 255);
}

void Node::draw(Renderer&, const Affine&, std::uint8_t) {}

std::string Node::describe() const {
    char text[512];
    std::string texture = textureFile();
    std::string file = texture.empty() ? std::string() : " texture=\"" + texture + "\"";
    // snprintf cuts an overlong line at 511 characters. Colour and anchor are formatted in a
    // buffer of their own, so they are kept even when a long texture name fills this one.
    std::snprintf(text, sizeof text,
                  "%s tag=%d%s pos=(%g,%g) scale=(%g,%g) rot=%g z=%d visible=%d opacity=%u actions=%zu",
                  typeName(), m_tag, file.c_str(), double(m_position.x), double(m_position.y),
                  double(m_scaleX), double(m_scaleY), double(m_rotation), m_localZ, m_visible ? 1 : 0,
                  unsigned(m_opacity), numberOfRunningActions());
    // NOTE: fields are only ever appended: scripts and reviews parse these lines.
    char look[160];
    std::snprintf(look, sizeof look, " color=(%u,%u,%u) anchor=(%g,%g)", unsigned(m_color.r),
                  unsigned(m_color.g), unsigned(m_color.b), double(m_anchor.x), double(m_anchor.y));
    return std::string(text) + look;
}

} // namespace engine
