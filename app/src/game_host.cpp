/*
 * Starts and tears down one run of the game inside the host process. bootGame() sets up
 * engine-wide state (director, file paths, settings, audio, language source) before the library
 * starts and the application runs, so that both find it in place. shutdownGame() drops the
 * director, frame buffer and audio backend again.
 */
#include "app/GameHost.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "LibraryStart.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/FrameBuffer.h"
#include "engine/GLView.h"
#include "engine/StoredSettings.h"
#include "host/DeviceLanguage.h"

namespace app {

std::string defaultAssetsFolder() {
    // A variable that is set but empty counts as not set.
    if (const char* assets = std::getenv("BRIMWELL_ASSETS"); assets && *assets) return assets;
    return BRIMWELL_BUILD_ASSET_DIR;
}

// A folder that is missing or cannot be read sets `error`; an empty one yields an iterator already
// at its end. Both give false.
bool isAssetFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    return !error && entries != std::filesystem::directory_iterator();
}

bool bootGame(HostOptions options) {
    // Starts from a fresh director, so that a second boot in the same process does not inherit the
    // first one's.
    engine::Director::reset();
    if (options.assetFolders.empty()) options.assetFolders.push_back(defaultAssetsFolder());
    engine::Files::setSearchPaths(std::move(options.assetFolders));
    engine::Files::setWritablePath(options.writableFolder);
    engine::StoredSettings::shared().restartForTesting();
    engine::AudioEngine::setBackend(std::move(options.audio));
    engine::Application::setDeviceLanguageSource(&host::deviceLanguageCode);

    brimwellLibraryStart(nullptr);
    engine::Size frame = options.frameSize;
    std::function<void()> makeWindow = std::move(options.makeWindow);
    // `makeWindow` is captured by reference, so the callback has to run before bootGame() returns.
    // The view is created first, and the window is made after it.
    return engine::Application::run([frame, &makeWindow] {
        engine::Director::instance().setGLView(engine::GLView::create("AndroidSampleProject", frame));
        if (makeWindow) makeWindow();
    });
}

void shutdownGame() {
    engine::Director::reset();
    engine::FrameBuffer::destroy();
    engine::AudioEngine::setBackend(nullptr);
}

engine::Point designToView(engine::Point design) {
    return engine::Director::instance().convertToView(design);
}

} // namespace app
