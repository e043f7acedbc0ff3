#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "engine/Math.h"

namespace engine {
class Layer;
class Menu;
class MenuImageItem;
class Node;
} // namespace engine

class SettingPanel;

// What the four activity scenes share: setting up their toolbar, the tall layout, and the
// level button and key release that lead back to the level-select screen. Each way out first
// claims the scene's leave from its toolbar (SettingPanel::beginLeaving), so a scene changes
// only once.

// The scene's toolbar: created, added to `scene` at `z`, set up with the level items and the
// layout mode, its panel buttons parked; a previous item is hidden and disabled at once (no
// scene offers it). Null when the toolbar cannot be made.
SettingPanel* addSceneToolbar(engine::Layer* scene, int z, bool hasPrevious, bool hasNext, int layoutMode);

// The hair salon's and the spa's tall layout: the scene shrinks to 0.8 of its height about
// the window's centre and moves down 110, which brings the top of the design area (where the
// level button waits) into view; the toolbar sits at y 250 and the background is stretched
// to cover the window again.
void squeezeForTallPhone(engine::Layer* scene, engine::Node* toolbar, engine::Node* background);

// The design point (x, y) in the window: (x * POSX, y * POSY).
engine::Point designPoint(float x, float y);

// The level button's item ("Setting_2_1.png" for both states, tag 1001) calling `onTap`, at
// `scale`, in a menu of its own at `position`, added to `scene` at z 1000. Returns the menu;
// `item` receives the button.
engine::Menu* addLevelMenu(engine::Layer* scene, engine::MenuImageItem*& item, std::function<void()> onTap,
                           engine::Point scale, engine::Point position);

// The level button: disables it, stops the effects, clicks, stops the scene's timers,
// switches its own input off and fades (1.0 s) to the level-select screen. It does not look
// at isSettingWork.
void leaveByLevelButton(engine::Layer* scene, engine::MenuImageItem* levelButton);

// Any key release: ignored while isSettingWork is set; otherwise switches the scene's own
// input off, stops the effects and the scene's timers, pauses the scene and fades (1.5 s) to
// the level-select screen.
void leaveByKeyRelease(engine::Layer* scene);

// Sets the opacity of every node of `nodes` that exists (controls kept out of a shared
// picture by their opacity).
void setOpacities(std::initializer_list<engine::Node*> nodes, std::uint8_t opacity);

// Switches the layer's own keypad and touch handling on or off (the scenes' set-up turns
// them off and a one-shot timer on again).
void setLayerInput(engine::Layer* scene, bool enabled);
