/*
 * Builds a clean game world for each test and takes it down again. Set-up resets the engine and
 * the globals, points the stored settings at a new temporary folder and scripts the random
 * sources; launch then boots the game on that folder with a new audio record. Whatever a test
 * writes to the settings before launching is flushed first, so the boot finds it on disk.
 */
#include "game_harness/GameTest.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/StoredSettings.h"
#include "host/DeviceLanguage.h"
#include "shell/GameGlobals.h"

namespace game_harness {

namespace {
// mkdtemp replaces the X's in place, so the string holds the real folder name afterwards. An empty
// result means the folder could not be made.
std::string makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brimwell-game-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern + "/";
}
} // namespace

void GameTest::SetUp() {
    // NOTE: not EngineTest::SetUp: the game makes its own view and design resolution.
    engine::Director::reset();
    resetGameGlobals();
    m_writable = makeTemporaryFolder();
    ASSERT_FALSE(m_writable.empty()) << "cannot make a temporary writable folder";
    engine::Files::setWritablePath(m_writable);
    // Must follow the change of writable path, so that the settings are read from this test's
    // folder.
    engine::StoredSettings::shared().restartForTesting();
    engine::Random::scriptLrand48({12345, 2, 1 << 20, 777, 0, 99});
    engine::Random::scriptArc4random({0x9e3779b9u, 7, 1u << 31, 42});
    host::overrideDeviceLanguageCode("en");
    auto audio = std::make_unique<engine::RecordingAudioBackend>();
    // The engine takes ownership in the next line, so the plain pointer has to be fetched before
    // the move.
    m_audio = audio.get();
    engine::AudioEngine::setBackend(std::move(audio));
}

void GameTest::TearDown() {
    app::shutdownGame();
    // The pointer does not own the backend and must not be used once the game is shut down.
    m_audio = nullptr;
    engine::Random::reset();
    host::clearDeviceLanguageOverride();
    engine::Files::setWritablePath("");
    engine::StoredSettings::shared().restartForTesting();
    // With an error code the removal reports failure instead of throwing, so a leftover file
    // cannot break the tear-down.
    std::error_code ignored;
    if (!m_writable.empty()) std::filesystem::remove_all(m_writable, ignored);
    resetGameGlobals();
}

engine::StoredSettings& GameTest::settings() {
    return engine::StoredSettings::shared();
}

// Restarting drops what is only in memory, so a value that was set but not flushed is gone
// afterwards.
engine::StoredSettings& GameTest::reloadedSettings() {
    engine::StoredSettings::shared().restartForTesting();
    return engine::StoredSettings::shared();
}

std::vector<std::string> GameTest::effectsPlayed() const {
    std::vector<std::string> files;
    for (const engine::AudioCall& call : audio().calls())
        if (call.kind == engine::AudioCall::Kind::PlayEffect) files.push_back(call.file);
    return files;
}

engine::Point GameTest::worldCentreOf(const engine::Node* node) {
    engine::Size size = node->contentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

bool GameTest::launch(engine::Size frame) {
    settings().flush();
    app::HostOptions options;
    options.assetFolders = m_assetFolders;
    // Added last because folders are searched in order: a test's own file wins over the shared one
    // of the same name.
    options.assetFolders.push_back(app::defaultAssetsFolder());
    options.writableFolder = m_writable;
    options.frameSize = frame;
    // A fresh record: what the launch plays is what a test sees first.
    auto audio = std::make_unique<engine::RecordingAudioBackend>();
    // From here on audio() answers the new record; calls made before the launch are no longer
    // reachable through it.
    m_audio = audio.get();
    options.audio = std::move(audio);
    bool launched = app::bootGame(std::move(options));
    stepFrames(1);
    return launched;
}

} // namespace game_harness
