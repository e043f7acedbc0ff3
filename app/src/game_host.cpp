#include "app/GameHost.h"

#include <cstdlib>
#include <utility>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/StoredSettings.h"
#include "host/DeviceLanguage.h"

namespace app {

std::string defaultAssetsFolder() {
    if (const char* assets = std::getenv("BRIMWELL_ASSETS"); assets && *assets) return assets;
    return BRIMWELL_BUILD_ASSET_DIR;
}

bool bootGame(HostOptions options) {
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
    return engine::Application::run([frame, &makeWindow] {
        engine::Director::instance().setGLView(engine::GLView::create("AndroidSampleProject", frame));
        if (makeWindow) makeWindow();
    });
}

void shutdownGame() {
    engine::Director::reset();
    engine::AudioEngine::setBackend(nullptr);
}

engine::Point designToView(engine::Point design) {
    return engine::Director::instance().convertToView(design);
}

FrameBuffer::FrameBuffer(engine::Size frameSize) : m_renderer(int(frameSize.width), int(frameSize.height)) {}

void FrameBuffer::drawRunningScene() {
    engine::Director& director = engine::Director::instance();
    m_renderer.clear({0, 0, 0, 255});
    engine::Scene* scene = director.runningScene();
    engine::GLView* view = director.glView();
    if (!scene || !view) return;
    scene->visit(m_renderer, engine::Affine::scaling(view->scaleX(), view->scaleY()), 255);
}

void FrameBuffer::installAsDrawHook() {
    engine::Director::instance().setDrawHook([this](engine::Scene&) { drawRunningScene(); });
}

void FrameBuffer::uninstall() {
    engine::Director::instance().setDrawHook(nullptr);
}

bool FrameBuffer::savePng(const std::string& path) const {
    std::string error;
    if (image().savePng(path, false, &error)) return true;
    engine::log("Could not save the screenshot %s: %s", path.c_str(), error.c_str());
    return false;
}

} // namespace app
