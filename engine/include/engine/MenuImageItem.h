#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

class Sprite;

// A button for a Menu: a normal and a selected image (child sprites at its origin), a callback
// and an enabled flag. It shows the selected image while a finger holds it; releasing over it
// calls the callback with the item. Content size is the normal image's size, anchor (0.5, 0.5).
// Otherwise a node like any other: tag, scale, rotation, actions.
class MenuImageItem : public Node {
  public:
    using Callback = std::function<void(MenuImageItem*)>;

    // An item from two image files (an empty selected name: no selected image) or two
    // sprites, firing `callback`.
    static MenuImageItem* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = {});
    static MenuImageItem* create(Sprite* normal, Sprite* selected, Callback callback = {});

    // Replaces the normal image; the content size follows it.
    void setNormalImage(Sprite* image);
    void setNormalImage(const std::string& file);
    // Replaces the image shown while held; null: the normal one stays shown.
    void setSelectedImage(Sprite* image);
    void setSelectedImage(const std::string& file);
    // The two image sprites (children of the item), or null.
    Sprite* normalImage() const { return m_normal.get(); }
    Sprite* selectedImage() const { return m_selected.get(); }

    // What a release over the item calls, with the item.
    void setCallback(Callback callback) { m_callback = std::move(callback); }
    // A disabled item is never hit and never fires.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // The finger came onto / left the item.
    virtual void selected();
    virtual void unselected();
    // True between selected and unselected.
    bool isSelected() const { return m_isSelected; }
    // Calls the callback with this item, when enabled.
    virtual void activate();

    // True when `worldPoint` lies in the item's content rectangle, tested in the item's own
    // space (rotation and scale count; a zero scale never hits).
    bool containsWorldPoint(Point worldPoint) const;

    const char* typeName() const override { return "MenuImageItem"; }
    std::string textureFile() const override;

  protected:
    MenuImageItem();

  private:
    void showState();
    RefPtr<Sprite> m_normal;
    RefPtr<Sprite> m_selected;
    Callback m_callback;
    bool m_enabled = true;
    bool m_isSelected = false;
};

} // namespace engine
