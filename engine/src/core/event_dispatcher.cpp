#include "engine/EventDispatcher.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TreeDump.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace engine {

TouchListener* TouchListener::create() {
    TouchListener* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

KeyListener* KeyListener::create() {
    KeyListener* listener = new KeyListener();
    listener->autorelease();
    return listener;
}

Point Touch::location() const {
    return Director::instance().convertToGL(m_view);
}
Point Touch::previousLocation() const {
    return Director::instance().convertToGL(m_previousView);
}
Point Touch::startLocation() const {
    return Director::instance().convertToGL(m_startView);
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllListeners();
}

void EventDispatcher::addListenerWithSceneGraphPriority(EventListener* listener, Node* owner) {
    assert(listener && owner && "addListenerWithSceneGraphPriority: listener and node are required");
    assert(!listener->m_owner && "a listener belongs to one node; make another listener for this node");
    if (!listener || !owner || listener->m_owner) return;
    listener->m_owner = owner;
    ++owner->m_listenerCount;
    m_entries.push_back(Entry{RefPtr<EventListener>(listener), m_nextSerial++});
}

void EventDispatcher::removeListener(EventListener* listener) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [listener](const Entry& e) { return e.listener.get() == listener; });
    if (it == m_entries.end()) return;
    RefPtr<EventListener> keep = it->listener;
    m_entries.erase(it);
    --keep->m_owner->m_listenerCount;
    keep->m_owner = nullptr;
}

void EventDispatcher::removeListenersForTarget(const Node* owner) {
    std::vector<RefPtr<EventListener>> removed;
    auto split = std::stable_partition(m_entries.begin(), m_entries.end(),
                                       [owner](const Entry& e) { return e.listener->m_owner != owner; });
    for (auto it = split; it != m_entries.end(); ++it)
        removed.push_back(it->listener);
    m_entries.erase(split, m_entries.end());
    for (RefPtr<EventListener>& listener : removed) {
        --listener->m_owner->m_listenerCount;
        listener->m_owner = nullptr;
    }
}

void EventDispatcher::removeAllListeners() {
    std::vector<Entry> removed;
    removed.swap(m_entries);
    for (Entry& entry : removed) {
        --entry.listener->m_owner->m_listenerCount;
        entry.listener->m_owner = nullptr;
    }
    m_claimers.clear();
    m_touch.reset();
}

std::size_t EventDispatcher::listenerCount() const {
    return m_entries.size();
}

std::size_t EventDispatcher::listenerCount(const Node* owner) const {
    return std::size_t(std::count_if(m_entries.begin(), m_entries.end(),
                                     [owner](const Entry& e) { return e.listener->m_owner == owner; }));
}

bool EventDispatcher::inputBlocked() const {
    return Director::instance().isTransitionRunning();
}

bool EventDispatcher::canReceive(const EventListener& listener) const {
    const Node* owner = listener.m_owner;
    return owner && listener.isEnabled() && owner->isRunning() && !owner->isPaused();
}

std::vector<RefPtr<EventListener>> EventDispatcher::orderedSnapshot(EventListener::Kind kind) const {
    std::vector<RefPtr<EventListener>> result;
    Scene* scene = Director::instance().runningScene();
    if (!scene) return result;
    // Drawing order numbers every node, hidden subtrees too: listeners do not depend on
    // visibility (menus check it themselves).
    std::unordered_map<const Node*, std::size_t> order;
    forEachNode(scene, [&order](Node& node, int) { order.emplace(&node, order.size()); });
    std::vector<std::pair<std::size_t, const Entry*>> ranked;
    for (const Entry& entry : m_entries) {
        if (entry.listener->kind() != kind) continue;
        auto found = order.find(entry.listener->m_owner);
        if (found != order.end()) ranked.emplace_back(found->second, &entry);
    }
    // Front-most first; several listeners of one node in the order they were added.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second->serial < b.second->serial;
    });
    for (const auto& [rank, entry] : ranked)
        result.push_back(entry->listener);
    return result;
}

void EventDispatcher::touchBegan(int id, Point viewPoint) {
    if (m_touch && m_touch->id() != id) return; // one finger at a time
    // A finger that begins again without having ended: its claimers are told it was cancelled.
    if (m_touch) finishTouch(id, m_touch->locationInView(), Phase::Cancelled);
    if (inputBlocked()) return;
    m_touch = Touch(id, viewPoint);
    // Callbacks get a copy: they may start or end touches themselves.
    Touch touch = *m_touch;
    for (const RefPtr<EventListener>& entry : orderedSnapshot(EventListener::Kind::Touch)) {
        auto* listener = static_cast<TouchListener*>(entry.get());
        if (!canReceive(*listener) || !listener->onTouchBegan) continue;
        Event event(listener->owner());
        auto began = listener->onTouchBegan; // the callback may replace itself
        if (!began(&touch, &event)) continue;
        if (!m_touch || m_touch->id() != id) return; // the callback ended this touch
        m_claimers.emplace_back(listener);
        if (listener->isSwallowTouches()) break;
    }
}

void EventDispatcher::touchMoved(int id, Point viewPoint) {
    if (!m_touch || m_touch->id() != id) return;
    m_touch->moveTo(viewPoint);
    if (inputBlocked()) return;
    Touch touch = *m_touch;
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
