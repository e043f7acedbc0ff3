#pragma once

#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "harness/EngineTest.h"
#include "harness/NodeQuery.h"

namespace engine {
class Node;
class RecordingAudioBackend;
class StoredSettings;
} // namespace engine

namespace game_harness {

// A GoogleTest fixture that boots the game exactly as the host does (the library's start
// hook, the GL context request, a view of the device frame, the launch) on the virtual clock,
// with the recording audio backend, scripted random sources, a device language of "en", and a
// fresh temporary writable folder holding the stored settings. BRIMWELL_ASSETS is on the
// search path, after any folder a test adds. Input helpers (tap, drag, releaseKey, step)
// come from harness::EngineTest and take design coordinates once the game has launched.
//
//     TEST_F(GameTest, StoredLanguageWins) {
//         settings().setBool("IsLocalAppLanguage", true);
//         settings().setInt("MyMultiLanguageID", 19);
//         launch();
//         EXPECT_EQ(LanguageID, 19);
//     }
class GameTest : public harness::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The stored settings in the temporary folder. What a test writes before launch() stands
    // for an earlier run of the app: launch flushes it and the game reads the file afresh.
    engine::StoredSettings& settings();
    // The stored settings as the file holds them, read afresh: what a later process would
    // read, so a value found here was flushed, not only set.
    static engine::StoredSettings& reloadedSettings();
    const std::string& writableFolder() const { return m_writable; }
    // A folder searched before the shared assets (a test's own layout lists or pictures).
    void addAssetFolder(const std::string& folder) { m_assetFolders.push_back(folder); }

    // Boots the game with a device frame of `frame` pixels and steps one frame, so the title
    // screen runs. Answers what the launch handler answered.
    bool launch(engine::Size frame = app::kFrameSize);
    // The audio calls recorded since launch (or the last clear).
    engine::RecordingAudioBackend& audio() const { return *m_audio; }
    // The sound files played as effects since launch (or the last clear), in order.
    std::vector<std::string> effectsPlayed() const;

    // The world point at the middle of a node's content (where a tap on it lands, also for
    // items inside moved menus).
    static engine::Point worldCentreOf(const engine::Node* node);

    // The screen of class `Screen` among the running scene's children, or null (also while
    // a transition runs: the transition's children are no screens).
    template <class Screen> Screen* screen() const {
        engine::Scene* scene = runningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->children())
            if (auto* found = dynamic_cast<Screen*>(child.get())) return found;
        return nullptr;
    }
    // The first node of kind T in the running scene (a transition's screens included), or null.
    template <class T> T* findScreen() const {
        return dynamic_cast<T*>(
            findIf([](const engine::Node& node) { return dynamic_cast<const T*>(&node); }));
    }

  private:
    std::string m_writable;
    std::vector<std::string> m_assetFolders;
    engine::RecordingAudioBackend* m_audio = nullptr;
};

} // namespace game_harness
