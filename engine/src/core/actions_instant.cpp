#include "engine/ActionsInstant.h"

#include "engine/Node.h"

namespace engine {

VisibilityAction* VisibilityAction::create(bool visible) {
    return autoreleased(new VisibilityAction(visible));
}

VisibilityAction* VisibilityAction::clone() const {
    return create(m_visible);
}

void VisibilityAction::update(float) {
    m_target->setVisible(m_visible);
}

Place* Place::create(Point position) {
    return autoreleased(new Place(position));
}

Place* Place::clone() const {
    return create(m_position);
}

void Place::update(float) {
    m_target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return autoreleased(new RemoveSelf(cleanup));
}

RemoveSelf* RemoveSelf::clone() const {
    return create(m_cleanup);
}

void RemoveSelf::update(float) {
    // The clean-up stops this action and may drop the last other reference to the node.
    RefPtr<Node> node(m_target);
    node->removeFromParent(m_cleanup);
}

CallAction* CallAction::create(Callback callback) {
    return autoreleased(new CallAction(std::move(callback)));
}

CallAction* CallAction::clone() const {
    return create(m_callback);
}

void CallAction::update(float) {
    // WARNING: the callback may stop this action (m_target becomes null) and drop the node:
    // the node and the function are held here for the length of the call, and no member is
    // read afterwards.
    RefPtr<Node> node(m_target);
    const Callback callback = m_callback;
    if (callback) callback(node.get());
}

CallAction* CallFunc::create(std::function<void()> callback) {
    return CallAction::create([callback = std::move(callback)](Node*) {
        if (callback) callback();
    });
}

CallAction* CallFuncND::create(std::function<void(Node*, void*)> callback, void* value) {
    return CallAction::create([callback = std::move(callback), value](Node* node) {
        if (callback) callback(node, value);
    });
}

} // namespace engine
