#pragma once

#include "engine/Math.h"
#include "skeleton/ReadResult.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace skeleton {

enum class TextureFilter {
    Nearest,
    Linear,
    MipMap,
    MipMapNearestNearest,
    MipMapLinearNearest,
    MipMapNearestLinear,
    MipMapLinearLinear,
};

// One image of a texture atlas. Only its file name is kept here; whoever draws loads it.
struct AtlasPage {
    std::string name; // as the atlas writes it
    std::string file; // the name with the atlas file's folder in front, for the file search
    int widthPixels = 0;
    int heightPixels = 0;
    std::string format = "RGBA8888";
    TextureFilter minFilter = TextureFilter::Nearest;
    TextureFilter magFilter = TextureFilter::Nearest;
    bool repeatX = false;
    bool repeatY = false;
    bool premultipliedAlpha = false;
};

// One packed image on a page. Pixel units, page origin at the top-left with y down.
struct AtlasRegion {
    std::string name;
    int page = 0;                              // index into Atlas::pages
    int x = 0, y = 0;                          // top-left corner of the packed pixels on the page
    int width = 0, height = 0;                 // packed (trimmed) size, in the image's own orientation
    int originalWidth = 0, originalHeight = 0; // size before the blank border was trimmed
    int offsetX = 0, offsetY = 0; // from the original's bottom-left to the packed image's bottom-left
    bool rotated = false;         // stored turned 90 degrees counter-clockwise on the page
    int index = -1;               // frame number of an image sequence, -1 for a lone image

    // Width and height the region covers on the page (swapped when rotated).
    int pageWidth() const { return rotated ? height : width; }
    int pageHeight() const { return rotated ? width : height; }
};

// A text texture atlas: pages, each followed by its regions. Both the older line style
// ("xy: 2, 2" / "size:" / "orig:" / "offset:") and the newer one ("bounds:" / "offsets:") read.
struct Atlas {
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;

    // The first region called `name`, or null.
    const AtlasRegion* findRegion(std::string_view name) const;
    // Page-normalised texture coordinates (0..1, y down) of the region image's corners, in
    // the order bottom-left, bottom-right, top-right, top-left of the upright image.
    std::array<engine::Point, 4> textureCorners(const AtlasRegion& region) const;
};

// Reads atlas text. `folder` (empty, or ending in '/') is put in front of every page name
// to make AtlasPage::file. Errors name the line; nothing is thrown.
ReadResult<Atlas> readAtlas(std::string_view text, std::string_view folder = {});

} // namespace skeleton
