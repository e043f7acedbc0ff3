/*
 * Holds the spa tools as one constant table and answers questions about it. Lookups go straight to
 * a row by tool number, while the eraser tests read the row's pick-up kind instead of naming
 * tools. The order in which a touch is tested is derived from the same rows, so a tool's page and
 * stand are set in one place. Nothing here changes after start-up except the caller's own counter
 * in countHold.
 */
#include "spa/SpaShelf.h"

#include <algorithm>
#include <array>

namespace {

// Coordinates far beyond any window: a companion parked there is out of sight without being
// hidden. The rows choose between raw and design-scaled use through `parkedScaled`.
constexpr engine::Point kParkedShowerWater{645564.0f, 45564.0f};
constexpr engine::Point kParkedPimpleProbe{4564564.0f, 4564564.0f};
constexpr engine::Point kParkedEyebrowProbe{45654.0f, 456456.0f};
constexpr engine::Point kParkedSteam{5855565.0f, 155558.0f};
constexpr engine::Point kParkedMist{123456.0f, 123456.0f};
constexpr engine::Point kParkedBrushParticle{65464.0f, 64654.0f};

// The right slice or pad: the left one's row under its own number.
constexpr SpaToolInfo onTheRight(SpaToolInfo row, int tool) {
    row.tool = tool;
    return row;
}

// Fields left out keep the defaults of SpaToolInfo, here no stand and a flight of 0.3 s.
// Designated initialisers must follow the order in which the struct declares its fields, or the
// row does not compile.
constexpr SpaToolInfo kCucumberRow = {.tool = CucumberLeft,
                                      .page = 2,
                                      .pickUp = SpaPickUp::FaceItem,
                                      .drag = SpaDrag::Cucumber,
                                      .giveBack = SpaReturn::SendBack,
                                      .step = CucumberStep,
                                      .hit = SpaHit::IdleAndShown,
                                      .pickSound = "SV_cucumber_pick_out.mp3",
                                      .dragOffset = {0, 50},
                                      .eyes = SpaEyes::OpenUnlessSliceOnEye};

// No `pickSound` is given, so the pads use the default tap sound, unlike the cucumber slices.
constexpr SpaToolInfo kEyePadRow = {.tool = EyeMarkRemoverLeft,
                                    .page = 4,
                                    .pickUp = SpaPickUp::FaceItem,
                                    .drag = SpaDrag::EyePad,
                                    .giveBack = SpaReturn::SendBack,
                                    .step = DarkCircleStep,
                                    .hit = SpaHit::IdleAndShown,
                                    .dragOffset = {0, 50},
                                    .eyes = SpaEyes::OpenUnlessPadOnEye};

// Rows must stand in tool-number order, because spaToolInfo takes row `tool` - 1 and does not
// compare the row's own number. Too many rows fail to compile, but with too few the array fills up
// with default rows, whose page 0 matches no page in pickOrder. The order also decides which of
// two overlapping tools on a page takes a touch: the earlier row is tested first.
constexpr std::array<SpaToolInfo, kSpaToolCount> kTools = {{
    {.tool = BubbleBrush,
     .page = 1,
     .pickUp = SpaPickUp::MaskBrush,
     .drag = SpaDrag::Foam,
     .step = FoamStep,
     .stand = SpaStand::Stand,
     .faceSound = "SV_bluemask.mp3",
     .faceSoundSeconds = 0.96f,
     .dragOffset = {0, 60},
     .strokeOffset = {-20, 120},
     .eyes = SpaEyes::Open},
    {.tool = BubbleShower,
     .page = 1,
     .pickUp = SpaPickUp::Shower,
     .drag = SpaDrag::Foam,
     .step = FoamRinseStep,
     .loopSound = "SV_shower.mp3",
     .companionOffset = {-60, 100},
     .strokeOffset = {-60, 120},
     .restImage = "SV_Panel_Shower.png",
     .companionParked = kParkedShowerWater,
     .eyes = SpaEyes::Open},
    {.tool = SnowMaskBrush,
     .page = 2,
     .pickUp = SpaPickUp::MaskBrush,
     .drag = SpaDrag::Cream,
     .step = CreamMaskStep,
     .stand = SpaStand::Stand,
     .faceSound = "SV_green_mask.mp3",
     .faceSoundSeconds = 0.7f,
     .dragOffset = {0, 60},
     .strokeOffset = {-20, 120},
     .eyes = SpaEyes::OpenUnlessSliceOnEye},
    {.tool = SnowMaskShower,
     .page = 2,
     .pickUp = SpaPickUp::Shower,
     .drag = SpaDrag::Cream,
     .step = CreamRinseStep,
     .loopSound = "SV_shower.mp3",
     .companionOffset = {-60, 100},
     .strokeOffset = {-60, 120},
     .restImage = "SV_Panel_Shower.png",
     .companionParked = kParkedShowerWater,
     .eyes = SpaEyes::OpenAfterRinse},
    kCucumberRow,
    onTheRight(kCucumberRow, CucumberRight),
    {.tool = PimpleRemover,
     .page = 3,
     .drag = SpaDrag::PimpleTool,
     .step = PimpleHeadStep,
     .dragOffset = {0, 130},
     .companionOffset = {-95, 175},
     .companionParked = kParkedPimpleProbe},
    {.tool = PimpleSmoother,
     .page = 3,
     .drag = SpaDrag::PimpleTool,
     .step = PimpleMarkStep,
     .stand = SpaStand::Bottle,
     .pickTurn = 30,
     .dragOffset = {-80, 70},
     .companionOffset = {-120, 95},
     .restTurn = 0,
     .companionParked = kParkedPimpleProbe},
    kEyePadRow,
    onTheRight(kEyePadRow, EyeMarkRemoverRight),
    {.tool = EyebrowRemover,
     .page = 4,
     .drag = SpaDrag::EyebrowRemover,
     .step = EyebrowHairStep,
     .hit = SpaHit::IdleAndShown,
     .mirrored = true,
     .dragOffset = {20, 70},
     .companionOffset = {89, 111},
     .restTurn = 0,
     .companionParked = kParkedEyebrowProbe},
    {.tool = NoseMaskRemover,
     .page = 5,
     .drag = SpaDrag::NoseStrip,
     .giveBack = SpaReturn::NoseStrip,
     .step = NoseStripStep,
     .hit = SpaHit::StripIdleAndShown,
     .raised = false,
     .dragOffset = {0, 80}},
    {.tool = Steamer,
     .page = 5,
     .drag = SpaDrag::Steamer,
     .step = SteamStep,
     .hit = SpaHit::IdleAndShown,
     .holdCounter = true,
     .loopSound = "SV_steam_machine.mp3",
     .dragOffset = {0, 50},
     .companionOffset = {0, 100},
     .restImage = "SV_Panel_Steamer.png",
     .flightSeconds = 0.1f,
     .companionParked = kParkedSteam,
     .parkedScaled = true},
    {.tool = Spray,
     .page = 5,
     .pickUp = SpaPickUp::Spray,
     .drag = SpaDrag::Spray,
     .step = SprayStep,
     .loopSound = "SV_spray.mp3",
     .companionOffset = {-20, 80},
     .strokeOffset = {-30, 70},
     .companionParked = kParkedMist,
     .eyes = SpaEyes::Open},
    {.tool = GlowBrush,
     .page = 6,
     .drag = SpaDrag::GlowBrush,
     .step = GlowStep,
     .stand = SpaStand::Bottle,
     .faceSound = "SV_towel_drag.mp3",
     .faceSoundSeconds = 0.42f,
     .dragOffset = {0, 60},
     .companionOffset = {0, 60},
     .companionParked = kParkedBrushParticle},
    {.tool = ShinerBrush,
     .page = 6,
     .drag = SpaDrag::ShinerBrush,
     .step = ShineStep,
     .stand = SpaStand::Bottle,
     .pickTurn = -54,
     .holdCounter = true,
     .faceSound = "SV_towel_drag.mp3",
     .faceSoundSeconds = 0.42f,
     .dragOffset = {-40, 40},
     .companionOffset = {-80, 50},
     .restTurn = -24,
     .companionParked = kParkedBrushParticle},
}};

} // namespace

const SpaToolInfo& spaToolInfo(int tool) {
    // An out-of-range number is clamped, not refused: 0 gives the row of tool 1, and 17 that of
    // tool 16. Where a wrong number must be told apart, ask isSpaTool first.
    return kTools[std::size_t(std::clamp(tool, 1, kSpaToolCount) - 1)];
}

bool isSpaTool(int tool) {
    return tool >= 1 && tool <= kSpaToolCount;
}

// Decided by pick-up kind, so a new tool with one of these three kinds counts as an eraser without
// a change here.
bool isEraser(const SpaToolInfo& info) {
    return info.pickUp == SpaPickUp::MaskBrush || info.pickUp == SpaPickUp::Shower ||
           info.pickUp == SpaPickUp::Spray;
}

bool strokesRinseLayer(const SpaToolInfo& info) {
    // Narrower than isEraser: the mask brushes and the spray erase too, but not in the rinse
    // layer.
    return info.pickUp == SpaPickUp::Shower;
}

const std::vector<SpaPick>& pickOrder(int page) {
    // Built on the first call and kept for the rest of the program, so the returned references
    // stay valid.
    static const auto kOrders = [] {
        std::array<std::vector<SpaPick>, kSpaPageCount> orders;
        for (int page = 1; page <= kSpaPageCount; ++page) {
            std::vector<SpaPick>& order = orders[std::size_t(page - 1)];
            // Two passes put every stand of the page ahead of its tools. Page 3 gives the bottle
            // of PimpleSmoother, then PimpleRemover, then PimpleSmoother itself.
            for (const SpaToolInfo& info : kTools)
                if (info.page == page && info.stand != SpaStand::None) order.push_back({info.tool, true});
            for (const SpaToolInfo& info : kTools)
                if (info.page == page) order.push_back({info.tool, false});
        }
        return orders;
    }();
    // The function returns a reference, so the empty answer needs a lasting object too.
    static const std::vector<SpaPick> kNone;
    return page >= 1 && page <= kSpaPageCount ? kOrders[std::size_t(page - 1)] : kNone;
}

// Vertically the rectangle is centred on the stand. At (100, 50) with size 40 x 20 it spans x 58
// to 98 and y 40 to 60.
engine::Rect standArea(engine::Point at, engine::Size size) {
    // NOTE: the stand answers left of its middle, not around it: the rectangle ends 2 units
    // short of the stand's centre. Intended; the brush beside it takes the rest.
    return engine::Rect(at.x - size.width - 2, at.y - size.height / 2, size.width, size.height);
}

// From 255, steps of 5 reach 0 after 51 calls, and the next call returns true. The counter then
// stays at -10, so every further call returns true as well until the caller loads it again.
bool countHold(int& counter) {
    if (counter > 0) {
        counter -= 5;
        return false;
    }
    counter = -10;
    return true;
}
