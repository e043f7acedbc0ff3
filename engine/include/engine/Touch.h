#pragma once

#include "engine/Math.h"

namespace engine {

// One finger on the screen. Locations come in view coordinates (top-left origin, y down,
// frame pixels); location() gives them in GL coordinates (design units, y up), which is what
// convertToNodeSpace expects.
class Touch {
  public:
    Touch() = default;
    Touch(int id, Point viewLocation)
        : m_id(id), m_view(viewLocation), m_previousView(viewLocation), m_startView(viewLocation) {}

    // The finger's number (0 for the desktop runner's mouse).
    int id() const { return m_id; }
    // Where the finger is, was at the last move, and first came down; in GL coordinates.
    Point location() const;
    Point previousLocation() const;
    Point startLocation() const;
    // The same three in view coordinates.
    Point locationInView() const { return m_view; }
    Point previousLocationInView() const { return m_previousView; }
    Point startLocationInView() const { return m_startView; }
    // Moves the finger; the old location becomes the previous one.
    void moveTo(Point viewLocation) {
        m_previousView = m_view;
        m_view = viewLocation;
    }

  private:
    int m_id = 0;
    Point m_view;
    Point m_previousView;
    Point m_startView;
};

class Node;

// What a listener is told besides the touch or key: whose listener is being called.
class Event {
  public:
    explicit Event(Node* currentTarget) : m_target(currentTarget) {}
    // The node the called listener belongs to.
    Node* currentTarget() const { return m_target; }

  private:
    Node* m_target;
};

} // namespace engine
