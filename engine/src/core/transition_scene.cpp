#include "engine/TransitionScene.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {

TransitionScene* TransitionScene::create(Seconds duration, Scene* incoming) {
    TransitionScene* transition = new TransitionScene();
    if (!transition->initWithDuration(duration, incoming)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionScene::initWithDuration(Seconds duration, Scene* incoming) {
    if (!incoming || incoming == this) {
        log("TransitionScene: a transition needs an incoming scene other than itself");
        return false;
    }
    Scene::init();
    m_duration = duration;
    m_in = incoming;
    Scene* running = Director::instance().runningScene();
    m_out = running != incoming ? running : nullptr;
    return true;
}

void TransitionScene::finish() {
    if (m_finished) return;
    m_finished = true;
    RefPtr<TransitionScene> self(this);
    RefPtr<Scene> incoming = m_in;
    if (incoming) incoming->setVisible(true);
    handOver(incoming.get());
}

void TransitionScene::handOver(Scene* incoming) {
    if (incoming) Director::instance().replaceScene(incoming);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (m_out && m_out->isRunning()) m_out->onExitTransitionDidStart();
    if (m_in && !m_in->isRunning()) m_in->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    RefPtr<Scene> out = m_out;
    RefPtr<Scene> in = m_in;
    if (out) {
        if (out->isRunning()) out->onExit();
        out->cleanup();
    }
    Director& director = Director::instance();
    // The incoming scene lives on only when it was handed the stage.
    if (in && in->isRunning() && director.nextScene() != in.get() && director.runningScene() != in.get()) {
        in->onExit();
        in->cleanup();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // The outgoing scene was cleaned up on exit; the incoming one belongs to the director now
    // (or was cleaned up on exit). Dropping them here breaks no one's hold.
    m_out.reset();
    m_in.reset();
}

void TransitionScene::draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t displayedOpacity) {
    RefPtr<Scene> out = m_out;
    RefPtr<Scene> in = m_in;
    if (out) out->visit(renderer, nodeToTarget, 255);
    if (in) in->visit(renderer, nodeToTarget, 255);
}

} // namespace engine
