#pragma once

#include "shell/GameGlobals.h"

// The wardrobe's categories by their slot in the choice arrays, which is also their place in
// the scene's layout table. A slot is named here once code beyond the item column reads it.

// The makeup categories. Slots 1 to 6 dress the dress-up girl as well.
namespace MakeupSlot {
enum : int { Hair = 0, EyeBall = 1, Blush = 2, EyeLash = 3, EyeShadow = 4, Lips = 5, Earring = 6 };
}
// The dress-up categories: past the hair they are the layout table's own, read by slot nowhere.
namespace DressupSlot {
enum : int { Hair = 0 };
}

// The one slot worn in both scenes. Each scene takes the other's choice when it is created,
// and each put-on there hands its own to the other.
inline constexpr int kSharedSlot = MakeupSlot::Hair;
static_assert(kSharedSlot == DressupSlot::Hair);

// Copies the shared slot's choice of `from` into `to`.
inline void carrySharedChoice(const int* from, int* to) {
    to[kSharedSlot] = from[kSharedSlot];
}
