#pragma once

#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

// A scene that plays between two screens. It holds the outgoing scene (the one running when
// it was made) and the incoming one, and draws both inside itself, outgoing first, before
// its own children; so its transform (a squeeze, say) applies to both. Derived transitions
// animate, then call finish(), which hands over to the incoming scene. No input is delivered
// while a transition is the running scene.
//
// Life: when it enters, the outgoing scene is told its exit started and the incoming scene
// enters. When it exits, the outgoing scene exits and is cleaned up; the incoming one keeps
// running if it has become the director's next (or running) scene, otherwise it exits too.
// NOTE: so a transition always ends the scene it leaves; push one only over a scene that is
// not coming back.
class TransitionScene : public Scene {
  public:
    // A transition into `incoming` from the scene running now; null (logged) without an incoming scene.
    static TransitionScene* create(Seconds duration, Scene* incoming);
    // Sets the duration and the incoming scene and takes the running scene as the outgoing one.
    bool initWithDuration(Seconds duration, Scene* incoming);

    // The scene coming in, and the one going out (null when nothing ran before).
    Scene* inScene() const { return m_in.get(); }
    Scene* outScene() const { return m_out.get(); }
    // How long derived transitions animate before they call finish().
    Seconds duration() const { return m_duration; }
    // True once finish() was called.
    bool isFinished() const { return m_finished; }

    // Ends the transition: shows both scenes again and calls handOver once.
    void finish();
    // Makes the incoming scene the director's next scene. The game overrides it to replace
    // through its own scene replacement.
    virtual void handOver(Scene* incoming);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t displayedOpacity) override;
    const char* typeName() const override { return "TransitionScene"; }

  protected:
    TransitionScene() = default;

  private:
    RefPtr<Scene> m_in;
    RefPtr<Scene> m_out;
    Seconds m_duration{0};
    bool m_finished = false;
};

} // namespace engine
