#pragma once

// What the asset tests share: the manifest as the generator reads it, the generated pictures
// (decoded once) and the layout lists, all from the folder the build generated them into.

#include "engine/Image.h"
#include "engine/PropertyList.h"
#include "manifest.h"

#include <optional>
#include <set>
#include <string>

namespace assettest {

// The folder the build generated the pack into (BRIMWELL_ASSETS).
std::string assetDir();
// The committed manifest.
const assetgen::Manifest& manifest();
const assetgen::ImageEntry* entry(const std::string& name);
// A generated picture, decoded; nothing when it is missing or does not decode.
const std::optional<engine::Image>& picture(const std::string& name);
// A layout list or particle description from the generated pack, parsed by the engine.
const engine::PlistValue& plist(const std::string& name);

struct Point {
    double x = 0, y = 0;
};
// A position dictionary: {"PosX","PosY"} as the hair and spa lists write them, or
// {"PositionX","PositionY"} as the makeup and dress-up lists do. Nothing when absent.
std::optional<Point> position(const engine::PlistValue& dict);
// The value at a '/'-separated path from the root (the makeup strip key written as
// Main\x10PanelPosition).
const engine::PlistValue& at(const engine::PlistValue& root, const std::string& path);
// Every file name ending in `extension` (".png", ".mp3", ".plist") written in the game's code
// under Classes/, comments left out, numbered patterns as written ("Language_%d.png").
std::set<std::string> namesInTheCode(const std::string& extension);
// The alpha of the picture's pixel under design point p, when the picture's centre is at
// `centre` (design space is y up, the picture's rows go down); -1 outside the picture.
int alphaAt(const engine::Image& image, Point centre, Point p);

} // namespace assettest
