/*
 * Reads arbitrary text as an atlas and traps on a refusal without a reason, or on a region whose
 * page, texture corners or name lookup does not hold up.
 */
#include "skeleton/Atlas.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    skeleton::ReadResult<skeleton::Atlas> atlas = skeleton::readAtlas(text, "pages/");
    if (!atlas) {
        if (atlas.error.empty()) __builtin_trap();
        return 0;
    }
    for (const skeleton::AtlasRegion& region : atlas.value->regions) {
        // The cast turns a negative page into a huge index, so one comparison covers both ends.
        if (static_cast<std::size_t>(region.page) >= atlas.value->pages.size()) __builtin_trap();
        for (engine::Point p : atlas.value->textureCorners(region))
            if (!(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1)) __builtin_trap();
        if (atlas.value->findRegion(region.name) == nullptr) __builtin_trap();
    }
    return 0;
}
