/*
 * Routes touches and key releases to listeners that belong to nodes. touchBegan() walks the
 * running scene's listeners from front to back and collects in m_claimers those whose callback
 * accepts; touchMoved() and finishTouch() then talk to these claimers alone. One touch, m_touch,
 * is followed at a time, and events for other ids are dropped. Callbacks may change listeners or
 * touches, so the loops run over copies and ask canReceive() before each call.
 */
#include "engine/EventDispatcher.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TreeDump.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace engine {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllListeners();
}

void EventDispatcher::addListenerWithSceneGraphPriority(EventListener* listener, Node* owner) {
    assert(listener && owner && "addListenerWithSceneGraphPriority: listener and node are required");
    assert(!listener->m_owner && "a listener belongs to one node; make another listener for this node");
    if (!listener || !owner || listener->m_owner) return;
    listener->m_owner = owner;
    // This count tells ~Node() and cleanup() that there is something to unregister, so each path
    // that clears m_owner must lower it again.
    ++owner->m_listenerCount;
    m_listeners.emplace_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) return;
    // Keeps the listener alive past the erase, which may drop the last other reference, so its
    // owner can still be reached.
    RefPtr<EventListener> keep = *it;
    m_listeners.erase(it);
    --keep->m_owner->m_listenerCount;
    keep->m_owner = nullptr;
}

void EventDispatcher::removeListenersForTarget(const Node* owner) {
    std::vector<RefPtr<EventListener>> removed;
    // Stable, because orderedSnapshot() relies on the order of adding for listeners that share a
    // node.
    auto split = std::stable_partition(m_listeners.begin(), m_listeners.end(),
                                       [owner](const auto& listener) { return listener->m_owner != owner; });
    // These references last until the function returns, so listeners are destroyed only after
    // m_listeners is consistent again.
    removed.assign(split, m_listeners.end());
    m_listeners.erase(split, m_listeners.end());
    for (RefPtr<EventListener>& listener : removed) {
        --listener->m_owner->m_listenerCount;
        listener->m_owner = nullptr;
    }
}

void EventDispatcher::removeAllListeners() {
    std::vector<RefPtr<EventListener>> removed;
    removed.swap(m_listeners);
    for (RefPtr<EventListener>& listener : removed) {
        --listener->m_owner->m_listenerCount;
        listener->m_owner = nullptr;
    }
    // A touch in progress is forgotten without a callback to its claimers.
    m_claimers.clear();
    m_touch.reset();
}

std::size_t EventDispatcher::listenerCount() const {
    return m_listeners.size();
}

std::size_t EventDispatcher::listenerCount(const Node* owner) const {
    return std::size_t(std::count_if(m_listeners.begin(), m_listeners.end(),
                                     [owner](const auto& listener) { return listener->m_owner == owner; }));
}

bool EventDispatcher::inputBlocked() const {
    return Director::instance().isTransitionRunning();
}

bool EventDispatcher::canReceive(const EventListener& listener) const {
    const Node* owner = listener.m_owner;
    // A listener removed during a touch can still sit in m_claimers or in a snapshot; its owner is
    // null by then, so it is skipped here.
    return owner && listener.isEnabled() && owner->isRunning() && !owner->isPaused();
}

std::vector<RefPtr<EventListener>> EventDispatcher::orderedSnapshot(EventListener::Kind kind) const {
    std::vector<RefPtr<EventListener>> result;
    Scene* scene = Director::instance().runningScene();
    if (!scene) return result;
    // Drawing order numbers every node, hidden subtrees too: listeners do not depend on
    // visibility (menus check it themselves).
    std::unordered_map<const Node*, std::size_t> order;
    // The size is read before the insert, so nodes are numbered 0, 1, 2 and so on.
    forEachNode(scene, [&order](Node& node, int) { order.emplace(&node, order.size()); });
    // Listeners whose node is not under the running scene get no rank and are left out. With a
    // background at 0, a panel at 1 and a button at 2, the result is button, panel, background.
    std::vector<std::pair<std::size_t, EventListener*>> ranked;
    for (const RefPtr<EventListener>& listener : m_listeners) {
        if (listener->kind() != kind) continue;
        auto found = order.find(listener->m_owner);
        if (found != order.end()) ranked.emplace_back(found->second, listener.get());
    }
    // Front-most first; several listeners of one node stay in the order they were added.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [rank, listener] : ranked)
        result.emplace_back(listener);
    return result;
}

void EventDispatcher::touchBegan(int id, Point viewPoint) {
    if (m_touch && m_touch->id() != id) return; // one finger at a time
    // A finger that begins again without having ended: its claimers are told it was cancelled.
    if (m_touch) finishTouch(id, m_touch->locationInView(), Phase::Cancelled);
    // A finger that goes down while input is blocked is not recorded, so its later moves and its
    // end are ignored as well.
    if (inputBlocked()) return;
    m_touch = Touch(id, viewPoint);
    // Callbacks get a copy: they may start or end touches themselves.
    Touch touch = *m_touch;
    for (const RefPtr<EventListener>& entry : orderedSnapshot(EventListener::Kind::Touch)) {
        auto* listener = static_cast<TouchListener*>(entry.get());
        if (!canReceive(*listener) || !listener->onTouchBegan) continue;
        Event event(listener->owner());
        auto began = listener->onTouchBegan; // the callback may replace itself
        // A callback that returns false leaves the touch to the listeners behind it; one that
        // claims and swallows ends the walk.
        if (!began(&touch, &event)) continue;
        if (!m_touch || m_touch->id() != id) return; // the callback ended this touch
        m_claimers.emplace_back(listener);
        if (listener->isSwallowTouches()) break;
    }
}

void EventDispatcher::touchMoved(int id, Point viewPoint) {
    if (!m_touch || m_touch->id() != id) return;
    // Kept current even while input is blocked, as touchBegan() uses this position if it has to
    // cancel the finger.
    m_touch->moveTo(viewPoint);
    if (inputBlocked()) return;
    Touch touch = *m_touch;
    // Copied, because a callback may end the touch and so empty m_claimers during the loop.
    std::vector<RefPtr<TouchListener>> claimers = m_claimers;
    for (const RefPtr<TouchListener>& listener : claimers) {
        if (!canReceive(*listener) || !listener->onTouchMoved) continue;
        Event event(listener->owner());
        auto moved = listener->onTouchMoved;
        moved(&touch, &event);
    }
}

void EventDispatcher::touchEnded(int id, Point viewPoint) {
    finishTouch(id, viewPoint, Phase::Ended);
}

void EventDispatcher::touchCancelled(int id, Point viewPoint) {
    finishTouch(id, viewPoint, Phase::Cancelled);
}

void EventDispatcher::finishTouch(int id, Point viewPoint, Phase phase) {
    if (!m_touch || m_touch->id() != id) return;
    m_touch->moveTo(viewPoint);
    Touch touch = *m_touch;
    std::vector<RefPtr<TouchListener>> claimers;
    // The touch state is cleared before any callback runs, so a callback that begins a new touch
    // starts from an empty state and its claimers do not mix with these.
    claimers.swap(m_claimers);
    m_touch.reset();
    if (inputBlocked()) return;
    for (const RefPtr<TouchListener>& listener : claimers) {
        if (!canReceive(*listener)) continue;
        auto callback = phase == Phase::Ended ? listener->onTouchEnded : listener->onTouchCancelled;
        if (!callback) continue;
        Event event(listener->owner());
        callback(&touch, &event);
    }
}

// Keys have no claiming or swallowing: each listener that can receive hears the release,
// front-most first.
void EventDispatcher::keyReleased(KeyCode code) {
    if (inputBlocked()) return;
    for (const RefPtr<EventListener>& entry : orderedSnapshot(EventListener::Kind::Key)) {
        auto* listener = static_cast<KeyListener*>(entry.get());
        if (!canReceive(*listener) || !listener->onKeyReleased) continue;
        Event event(listener->owner());
        auto released = listener->onKeyReleased;
        released(code, &event);
    }
}

} // namespace engine
