#pragma once

#include <array>
#include <optional>

#include "engine/Math.h"
#include "readers/HairSalonViewConfig.h"

namespace engine {
class Sprite;
} // namespace engine

// The girl's hair: two families of strand sprites rooted on her head, each turned, cut,
// curled, hidden and tinted one by one by the grooming tools.

enum class HairFamily { Front, Back };

// A strand's style code, as the scene stores it per strand.
enum HairStyle { Straight = 1, Curl = 2, SoftCurl = 3 };

// The strand arrays hold as many strands per family as the layout reader lets through, so
// the reader's bound and the arrays cannot drift apart.
inline constexpr int kMaxStrands = HairSalonViewConfig::kMaxStrands;

// A strand's picture for a style code, and its second (flutter) frame; null for a code
// that is no style.
const char* strandImage(int style);
const char* strandFlutterImage(int style);

// Strands are created at these z orders: the front over the face parts (z 1), the back
// behind them.
inline constexpr int kFrontHairZ = 2;
inline constexpr int kBackHairZ = 0;
// Where a strand's root sits in its picture.
inline constexpr engine::Point kFrontHairAnchor{0.5f, 0.05f};
inline constexpr engine::Point kBackHairAnchor{0.5f, 0.04f};
// Every strand's tint when it is created.
inline constexpr engine::Rgb kHairTint{236, 188, 147};

// One row of the default hairdo: the strand's rotation in degrees, its length factor (1 is
// the picture's full length) and its style code.
struct DefaultHairRow {
    float rotation;
    float length;
    int style;
};
inline constexpr int kDefaultFrontRows = 162;
inline constexpr int kDefaultBackRows = 74;
// The default hairdo, front strands 0..161 then back strands 0..73.
struct DefaultHairTable {
    const DefaultHairRow* front;
    const DefaultHairRow* back;
};
extern const DefaultHairTable defaultHairTable;

// A strand whose x scale is not above 0.05 x POSAVG is gone (a trimmer's stub) for most tools.
bool isPresent(const engine::Sprite* strand, float posAvg);
// The finger test: `point` (in the strand's parent's space) taken into the strand's own space
// through its position, rotation, anchor and scale lies inside its picture. `shiftY` moves the
// converted point (the scissor's tall-phone shift).
bool passesFingerTest(const engine::Sprite* strand, engine::Point point, float shiftY = 0);
// The root test: the strand's root, in its parent's space, lies inside its own picture's
// rectangle (0, 0, width, height).
// NOTE: the roots sit far above any picture's size on the head, so this almost never passes;
// it is kept as it is intended.
bool rootInOwnPicture(const engine::Sprite* strand);
// The cut ratio: the whole-unit distance from the root to `point` over the picture's height.
// None for a picture of height 0, which cannot be cut.
std::optional<float> cutRatio(const engine::Sprite* strand, engine::Point point);
// Minus the angle, in degrees, at which the finger is seen from the root (0 to the right,
// 90 above). The dryer adds 270, which turns a strand straight away from the finger.
float angleFromRoot(engine::Point root, engine::Point finger);
// The dryer's drawing order for a front strand: int(1800 - distance), or none when that is
// below 1 (the strand keeps its order).
std::optional<int> blowerZOrder(engine::Point root, engine::Point finger);
// The towel's and the comb's drag angle: 0 straight up, 90 to the right.
float dragAngle(engine::Point from, engine::Point to);
