#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GLView.h"
#include "engine/Math.h"

namespace engine {
class AudioBackend;
}

// What the runners and the test harness share: booting the game the way the phone's host
// does. Its frames are drawn by engine::FrameBuffer.
namespace app {

// The picture the game works in, and the frame the runners make by default.
inline constexpr engine::Size kFrameSize = engine::kDefaultFrameSize;

struct HostOptions {
    // Where the game's images, sounds and lists are found, searched in order; none given:
    // defaultAssetsFolder() alone.
    std::vector<std::string> assetFolders;
    // The writable folder (stored settings, saved pictures); empty: the engine's default.
    std::string writableFolder;
    // The device frame in pixels, as the phone's surface would have it.
    engine::Size frameSize = kFrameSize;
    // Where sound goes; null: silent.
    std::unique_ptr<engine::AudioBackend> audio;
    // Called once the GL context request is in and the view exists, before the launch: where
    // the desktop runner opens its window (reading GLView::glContextAttrs).
    std::function<void()> makeWindow;
};

// BRIMWELL_ASSETS when set, else the build's generated asset folder.
std::string defaultAssetsFolder();
// True when `folder` is a folder holding something: a missing or empty one would boot a
// game with nothing to show.
bool isAssetFolder(const std::string& folder);
// What either runner exits with when its assets folder is not one.
inline constexpr int kExitNoAssets = 7;

// Boots the game as the host does on a phone: a fresh director, the asset search path, the
// writable folder (stored settings are read from there), the audio backend and the device
// language query; then the library's start hook and the platform run: the GL context
// request, a view of the frame size (and makeWindow), the launch. Answers what the launch answered.
bool bootGame(HostOptions options);
// Ends every scene, timer, action and listener, as the process ending would, forgets the
// frame buffer (and the texture copies its renderer keeps), and closes the audio backend
// (back to silent).
void shutdownGame();

// Design point (y up) to the view point (y down, frame pixels) that input arrives in.
engine::Point designToView(engine::Point design);

} // namespace app
