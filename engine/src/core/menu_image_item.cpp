/*
 * Shows one of two sprites for a menu item and runs a callback when activated. Both images are
 * children placed at the item's origin, and showState() picks the visible one after each change of
 * an image or of m_isSelected. The normal image alone sets the content size, and with it the area
 * that containsWorldPoint() tests.
 */
#include "engine/MenuImageItem.h"

#include "engine/Sprite.h"

namespace engine {

MenuImageItem* MenuImageItem::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(Sprite::create(normalFile), selectedFile.empty() ? nullptr : Sprite::create(selectedFile),
                  std::move(callback));
}

MenuImageItem* MenuImageItem::create(Sprite* normal, Sprite* selected, Callback callback) {
    MenuImageItem* item = new MenuImageItem();
    item->autorelease();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->m_callback = std::move(callback);
    return item;
}

MenuImageItem::MenuImageItem() {
    setAnchorPoint(Point(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
}

namespace {
// Puts `image` in `slot` as a child of `item` drawn from the item's origin.
void replaceImage(Node& item, RefPtr<Sprite>& slot, Sprite* image) {
    // Setting the same image again must stop here, or it would be removed with cleanup and lose
    // its actions and timers.
    if (slot == image) return;
    if (slot) item.removeChild(slot.get(), true);
    slot = image;
    if (!image) return;
    // addChild() refuses a node that has a parent, so the image leaves its old one first. slot
    // already holds a reference, so leaving cannot destroy it.
    image->removeFromParent(false);
    image->setAnchorPoint(Point(0, 0));
    image->setPosition(Point(0, 0));
    item.addChild(image);
}
} // namespace

void MenuImageItem::setNormalImage(Sprite* image) {
    replaceImage(*this, m_normal, image);
    setContentSize(m_normal ? m_normal->contentSize() : Size());
    showState();
}

void MenuImageItem::setNormalImage(const std::string& file) {
    setNormalImage(Sprite::create(file));
}

void MenuImageItem::setSelectedImage(Sprite* image) {
    replaceImage(*this, m_selected, image);
    showState();
}

void MenuImageItem::setSelectedImage(const std::string& file) {
    setSelectedImage(Sprite::create(file));
}

void MenuImageItem::showState() {
    // Without a selected image the normal one stays visible while the item is pressed.
    bool showSelected = m_isSelected && m_selected;
    if (m_normal) m_normal->setVisible(!showSelected);
    if (m_selected) m_selected->setVisible(showSelected);
}

void MenuImageItem::selected() {
    m_isSelected = true;
    showState();
}

void MenuImageItem::unselected() {
    m_isSelected = false;
    showState();
}

void MenuImageItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may remove this item, or its whole scene.
    RefPtr<MenuImageItem> self(this);
    // Calling a copy keeps the callable alive if it replaces m_callback while it runs.
    Callback callback = m_callback;
    callback(this);
}

bool MenuImageItem::containsWorldPoint(Point worldPoint) const {
    // An item scaled to zero cannot be mapped back; the conversion then gives a far-off point and
    // the test fails.
    Point local = convertToNodeSpace(worldPoint);
    return Rect(Point(), contentSize()).containsPoint(local);
}

std::string MenuImageItem::textureFile() const {
    return m_normal ? m_normal->textureFile() : std::string();
}

} // namespace engine
