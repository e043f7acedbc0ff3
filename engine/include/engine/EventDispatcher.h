#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/KeyListener.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace engine {

class Node;

// Delivers touches and key releases to listeners. Listeners have scene-graph priority: they
// are asked front-most first, in the reverse of the running scene's drawing order. Listeners
// of nodes that are not running, or are paused, get nothing; nothing is delivered while a
// transition scene runs. One touch at a time: a second finger is ignored until the first lifts.
// Dispatch works on a snapshot, so listeners may add and remove listeners, remove nodes and
// replace the scene while being called.
class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers `listener` (retained) for `owner`; a listener belongs to one node at a time.
    void addListenerWithSceneGraphPriority(EventListener* listener, Node* owner);
    // Unregisters `listener`; an unknown one is ignored.
    void removeListener(EventListener* listener);
    // Removes the listeners of `owner` only (cleanup walks the subtree itself).
    void removeListenersForTarget(const Node* owner);
    // Unregisters every listener and forgets the finger that is down (director reset).
    void removeAllListeners();
    // Listeners registered, in all or for `owner` (tests check nothing is left behind).
    std::size_t listenerCount() const;
    std::size_t listenerCount(const Node* owner) const;

    // Entry points for the runners and the harness; points are in view coordinates.
    // A finger `id` went down, moved, lifted, or was taken away by the system.
    void touchBegan(int id, Point viewPoint);
    void touchMoved(int id, Point viewPoint);
    void touchEnded(int id, Point viewPoint);
    void touchCancelled(int id, Point viewPoint);
    // A key was let go; every key listener hears it, front-most first.
    void keyReleased(KeyCode code);
    // The touch being followed, if a finger is down.
    const Touch* activeTouch() const { return m_touch ? &*m_touch : nullptr; }

  private:
    enum class Phase { Ended, Cancelled };
    bool inputBlocked() const;
    bool canReceive(const EventListener& listener) const;
    std::vector<RefPtr<EventListener>> orderedSnapshot(EventListener::Kind kind) const;
    void finishTouch(int id, Point viewPoint, Phase phase);

    std::vector<RefPtr<EventListener>> m_listeners; // in the order they were registered
    std::optional<Touch> m_touch;
    std::vector<RefPtr<TouchListener>> m_claimers;
};

} // namespace engine
