/*
 * Turns a touch into a press of a menu item. The constructor wires a swallowing listener to the
 * touch methods, which share m_held, the item now shown as pressed. The highlight follows the
 * finger from item to item, and an item fires only if the finger lifts while over the held one.
 * letGo() ends the highlight, also when the menu is disabled or exits.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/MenuImageItem.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace engine {

Menu* Menu::create() {
    Menu* menu = new Menu();
    menu->autorelease();
    return menu;
}

Menu* Menu::create(std::initializer_list<MenuImageItem*> items) {
    return createWithItems(std::vector<MenuImageItem*>(items));
}

Menu* Menu::createWithItems(const std::vector<MenuImageItem*>& items) {
    Menu* menu = create();
    for (MenuImageItem* item : items)
        if (item) menu->addChild(item);
    return menu;
}

Menu::Menu() {
    setCascadeOpacityEnabled(true);
    // The base version is called because Menu::setTouchEnabled() uses m_listener, which is not set
    // yet.
    Layer::setTouchEnabled(true);
    m_listener = TouchListener::create();
    m_listener->setSwallowTouches(true);
    // The lambdas capture a bare pointer: the menu holds the listener, so a counted reference back
    // would form a cycle and keep both alive.
    m_listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
    m_listener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
    m_listener->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch, false); };
    m_listener->onTouchCancelled = [this](Touch* touch, Event*) { touchEnded(touch, true); };
    Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(m_listener.get(), this);
}

void Menu::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) letGo();
}

void Menu::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    m_listener->setEnabled(enabled);
    if (!enabled) letGo();
}

bool Menu::shownAll() const {
    for (const Node* node = this; node; node = node->parent())
        if (!node->isVisible()) return false;
    return true;
}

MenuImageItem* Menu::itemAt(Point worldPoint) const {
    const std::vector<RefPtr<Node>>& items = children();
    // Children are sorted in drawing order, so the reverse walk meets the top-most item first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuImageItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint))
            return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (!m_enabled || !shownAll()) return false;
    MenuImageItem* item = itemAt(touch->location());
    // Returning false leaves the touch unclaimed for listeners behind the menu.
    if (!item) return false;
    letGo();
    m_held = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    MenuImageItem* item = m_enabled ? itemAt(touch->location()) : nullptr;
    if (item == m_held.get()) return;
    letGo();
    m_held = item;
    if (item) item->selected();
}

void Menu::touchEnded(Touch* touch, bool cancelled) {
    RefPtr<MenuImageItem> held = m_held;
    letGo();
    // The parent check covers an item that was removed from the menu while it was held.
    if (cancelled || !held || !m_enabled || held->parent() != this) return;
    if (itemAt(touch->location()) != held.get()) return;
    // The callback may remove the menu; keep it until the call returns.
    RefPtr<Menu> self(this);
    held->activate();
}

void Menu::letGo() {
    // m_held is emptied before unselected() runs, so a nested call finds nothing to release.
    RefPtr<MenuImageItem> held = std::move(m_held);
    if (held) held->unselected();
}

void Menu::onExit() {
    letGo();
    Layer::onExit();
}

} // namespace engine
