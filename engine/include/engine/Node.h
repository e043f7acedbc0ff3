#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Time.h"

namespace engine {

class Action;
class Renderer;

// A node of the scene graph: a transform, a colour and opacity, children drawn in order of
// (local z, arrival), actions and timers. Everything on screen is a node.
class Node : public Ref {
  public:
    static constexpr int kNoTag = -1;

    // An empty node at the origin, autoreleased.
    static Node* create();
    // Second-stage set-up for derived nodes' create functions; false means the node is unusable.
    virtual bool init() { return true; }

    // --- Hierarchy -------------------------------------------------------------------
    // Adds `child` (retained) at `localZ`; it goes last among the children of that z.
    virtual void addChild(Node* child, int localZ = 0, int tag = kNoTag);
    // Removes `child`; with `cleanup` its whole subtree stops its actions, timers and listeners.
    virtual void removeChild(Node* child, bool cleanup = true);
    // removeChild for the first child with `tag`; nothing when there is none.
    void removeChildByTag(int tag, bool cleanup = true);
    // The parent's removeChild(this); nothing without a parent.
    void removeFromParent(bool cleanup = true);
    // removeChild for every child, in drawing order.
    virtual void removeAllChildren(bool cleanup = true);
    // The first child with `tag`, or null.
    Node* childByTag(int tag) const;
    // Children in drawing order: by local z, then by arrival.
    const std::vector<RefPtr<Node>>& children() const;
    std::size_t childCount() const;
    // The node this one is a child of, or null.
    Node* parent() const { return m_parent; }
    // Gives `child` a new local z and a new arrival number, even when the z is unchanged.
    void reorderChild(Node* child, int localZ);
    // Same as the parent's reorderChild(this, z). On a node without parent it just sets the z,
    // which a later addChild replaces with its own `localZ` (0 unless given).
    void setLocalZOrder(int localZ);
    int localZOrder() const { return m_localZ; }
    // Increases every time the node is added or re-ordered; ties in z are drawn by it.
    std::uint64_t arrivalOrder() const { return m_arrival; }

    // --- Geometry --------------------------------------------------------------------
    // Sets the position outright, in the parent's space; see the move actions for offsets.
    void setPosition(Point position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    // One coordinate only; the other stays.
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }
    Point position() const { return m_position; }
    // Fraction of the content size that sits at the position; (0.5, 0.5) is the centre.
    void setAnchorPoint(Point anchor);
    Point anchorPoint() const { return m_anchor; }
    // The anchor in the node's own units: anchor times content size.
    Point anchorPointInPoints() const;
    // The size of the node's untransformed content (a sprite's picture, a layer's window).
    virtual void setContentSize(Size size);
    Size contentSize() const { return m_contentSize; }
    // Scales both axes; negative and zero are allowed.
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    // One axis only; the other stays.
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    // The x scale; callers use it where both axes are scaled alike.
    float scale() const { return m_scaleX; }
    // Degrees clockwise, kept exactly as set (never wrapped).
    void setRotation(float degrees);
    float rotation() const { return m_rotation; }
    // Layers, scenes and menus place their bottom-left corner at the position.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool ignoresAnchorPointForPosition() const { return m_ignoreAnchorForPosition; }

    // --- Look ------------------------------------------------------------------------
    // A hidden node draws nothing, children included; it still runs actions and timers.
    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    // The node's own opacity; see displayedOpacity for what is drawn.
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t opacity() const { return m_opacity; }
    // Own opacity times the parents' that cascade down to it, 0..255.
    std::uint8_t displayedOpacity() const;
    // When on, this node's displayed opacity multiplies into its children's.
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    // Tint multiplied into the texture.
    virtual void setColor(Rgb color);
    Rgb color() const { return m_color; }
    // A number the game finds the node by (childByTag); kNoTag when none was given.
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    // A free label for debugging; nothing looks nodes up by it.
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& name() const { return m_name; }

    // --- Transforms ------------------------------------------------------------------
    // translate(position) * rotate * scale * translate(-anchor in points).
    Affine nodeToParentTransform() const;
    // The product of nodeToParentTransform up to the root: this node's space to the world's.
    Affine nodeToWorldTransform() const;
    // A point of the world (the scene's space) in this node's space. When some transform on
    // the way cannot be inverted (a zero scale) the result lies far outside every box.
    Point convertToNodeSpace(Point worldPoint) const;
    // A point of this node's space in the world; the inverse of convertToNodeSpace.
    Point convertToWorldSpace(Point nodePoint) const;
    // The content rectangle through nodeToParentTransform, in the parent's space.
    Rect boundingBox() const;

    // --- Life in a running scene -------------------------------------------------------
    // The subtree joined a running scene (onEnter) and any transition into it has ended
    // (onEnterTransitionDidFinish); overrides call the base, which passes it to the children.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    // The subtree is leaving: a transition away has begun, then it has left the running scene.
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and input listeners of this node and its whole subtree.
    virtual void cleanup();
    // True between onEnter and onExit.
    bool isRunning() const { return m_running; }

    // --- Actions ---------------------------------------------------------------------
    // Starts `action` on this node; it counts as running until it completes or is stopped.
    Action* runAction(Action* action);
    // Stops every action of this node (not of its children); the node stays as it is.
    void stopAllActions();
    // Stops one action (an unknown or finished one is ignored), or the first with `tag`.
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    // The first running action with `tag`, or null.
    Action* actionByTag(int tag) const;
    // Actions started and not yet completed; the game uses it as a lock.
    std::size_t numberOfRunningActions() const;

    // --- Timers ----------------------------------------------------------------------
    using TimerCallback = std::function<void(Seconds)>;
    // Calls update(dt) every frame until unscheduleUpdate; asking twice keeps one.
    void scheduleUpdate();
    void unscheduleUpdate();
    // A derived node's per-frame work; does nothing here.
    virtual void update(Seconds dt);
    // Calls `callback` every `interval` (first call after one interval; zero = every frame),
    // `repeat` more times after the first (kRepeatForever for ever), after an extra `delay`.
    void schedule(TimerCallback callback, Seconds interval, const std::string& key);
    void schedule(TimerCallback callback, Seconds interval, unsigned repeat, Seconds delay,
                  const std::string& key);
    // Calls `callback` once after `delay`.
    void scheduleOnce(TimerCallback callback, Seconds delay, const std::string& key);
    // Cancels this node's timer `key` (a no-op when none); a timer scheduled again under the
    // same key replaces the old one.
    void unschedule(const std::string& key);
    // True while the timer `key` will still fire.
    bool isScheduled(const std::string& key) const;
    // Cancels this node's own timers and update (children keep theirs).
    void unscheduleAllCallbacks();
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // Pausing stops this node's actions, timers and input listeners until resume.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    // --- Drawing ---------------------------------------------------------------------
    // Draws this node and its subtree: children with negative z, then draw(), then the rest.
    // `parentToTarget` maps the parent's space into the renderer's target.
    virtual void visit(Renderer& renderer, const Affine& parentToTarget, std::uint8_t parentOpacity);
    // Draws the subtree into the current render target (see pushRenderTarget) with the node's
    // own transform only: its ancestors are ignored. Used between a render texture's begin and end.
    void visit();
    // Draws this node's own content; `nodeToTarget` includes the node's transform.
    virtual void draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t displayedOpacity);

    // A one-line description for scene dumps: type, tag, texture, geometry, look, actions.
    virtual std::string describe() const;
    virtual const char* typeName() const { return "Node"; }
    // The image file this node draws, for dumps and look-ups; empty when it draws none.
    virtual std::string textureFile() const { return {}; }

  protected:
    Node();
    ~Node() override;
    // Full-window nodes (scenes, layers, menus): the window's size, `anchor`, and the position
    // as the bottom-left corner.
    void fillWindow(Point anchor);

  private:
    friend class EventDispatcher;
    void sortChildrenIfNeeded() const;
    void detachChild(std::size_t index, bool cleanup);

    Node* m_parent = nullptr;
    mutable std::vector<RefPtr<Node>> m_children;
    mutable bool m_childrenSorted = true;
    Point m_position;
    Point m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    bool m_ignoreAnchorForPosition = false;
    bool m_visible = true;
    bool m_running = false;
    bool m_paused = false;
    bool m_cascadeOpacity = false;
    std::uint8_t m_opacity = 255;
    Rgb m_color;
    int m_tag = kNoTag;
    int m_localZ = 0;
    std::uint64_t m_arrival = 0;
    std::string m_name;
    std::size_t m_listenerCount = 0; // listeners registered for this node (kept by EventDispatcher)
};

} // namespace engine
