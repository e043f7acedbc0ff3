/*
 * Plays the game from code: touches, keys and background switches go in as engine events, and a
 * fixed-step director then runs the frames in which the game reacts. Scripts, the walk to a level
 * and the random run are built on the same few input methods. They share one finger, touch id 0,
 * whose position is kept while it is held; the one-shot gestures use that id without checking, so
 * callers must make sure nothing is held first. Where the game is gets read from the first child
 * of the running scene, and an empty name means no screen has settled yet.
 */
#include "app/Session.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/GameHost.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/FrameBuffer.h"
#include "engine/Log.h"
#include "engine/MenuImageItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "engine/TreeDump.h"
#include "level/LevelScreen.h"
#include "shell/GameGlobals.h"
#include "title/MainScreen.h"

namespace app {

namespace {

engine::EventDispatcher& dispatcher() {
    return engine::Director::instance().eventDispatcher();
}

// Where a tap on `node` lands: the middle of its content, in design units.
engine::Point worldCentre(const engine::Node* node) {
    engine::Size size = node->contentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// The running scene's screen when it is a `Screen`, else null.
template <class Screen> Screen* runningScreen() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene && scene->childCount() ? dynamic_cast<Screen*>(scene->children().front().get()) : nullptr;
}

// Back stands twice, so an even pick over the five entries lands on it two times in five.
constexpr engine::KeyCode kMonkeyKeys[] = {engine::KeyCode::Back, engine::KeyCode::Back,
                                           engine::KeyCode::Menu, engine::KeyCode::Enter,
                                           engine::KeyCode::Other};

} // namespace

std::size_t residentKilobytes() {
    // statm: total and resident size in pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    // Zero stands for "unknown" here, so a system without this file still gets an answer.
    if (!(statm >> pages >> resident)) return 0;
    long pageSize = sysconf(_SC_PAGESIZE);
    // Pages become kilobytes: 5000 resident pages of 4096 bytes give 20000. Multiplying before
    // dividing keeps the result exact for page sizes that are not whole kilobytes.
    return pageSize > 0 ? resident * std::size_t(pageSize) / 1024 : 0;
}

std::size_t runningSceneNodeCount() {
    return engine::countNodes(engine::Director::instance().runningScene());
}

Session::Session(std::string outputFolder) : m_output(std::move(outputFolder)) {}

std::string Session::outputPath(const std::string& file) const {
    // Absolute paths, empty names and a session without a folder pass through unchanged; otherwise
    // exactly one slash joins the two, so "out" and "out/" both turn "a.png" into "out/a.png".
    if (file.empty() || file.front() == '/' || m_output.empty()) return file;
    return m_output.back() == '/' ? m_output + file : m_output + "/" + file;
}

void Session::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::Director::instance().step(kFrame);
        // The counter moves only while periodic drawing is on, and it carries over between calls:
        // with m_drawEvery at 3, frames 3, 6 and 9 are drawn even if each was stepped by a
        // separate call.
        if (m_drawEvery > 0 && ++m_framesStepped % std::uint64_t(m_drawEvery) == 0)
            if (engine::Scene* scene = engine::Director::instance().runningScene())
                engine::FrameBuffer::shared().drawScene(*scene);
    }
}

void Session::wait(engine::Seconds duration) {
    stepFrames(framesCovering(duration, kFrame));
}

// The frame between press and release lets the game update once with the finger down. m_held is
// neither read nor set, so a tap during a hold would send a second press on the same touch id.
void Session::tap(engine::Point point) {
    engine::Point view = designToView(point);
    dispatcher().touchBegan(0, view);
    stepFrames(1);
    dispatcher().touchEnded(0, view);
    stepFrames(1);
}

// Takes steps + 2 frames. From x = 0 to x = 100 in 4 steps the moves land on 25, 50, 75 and 100.
// With zero steps the loop, and with it the division, is skipped and the finger just lifts at
// `to`.
void Session::drag(engine::Point from, engine::Point to, int steps) {
    dispatcher().touchBegan(0, designToView(from));
    stepFrames(1);
    for (int i = 1; i <= steps; ++i) {
        dispatcher().touchMoved(0, designToView(from + (to - from) * (float(i) / float(steps))));
        stepFrames(1);
    }
    dispatcher().touchEnded(0, designToView(to));
    stepFrames(1);
}

// Starts a hold that lasts across calls until up() or cancel(). While one is in progress this
// returns false and sends nothing, so the game gets no second press.
bool Session::down(engine::Point point) {
    if (m_held) return false;
    m_held = point;
    dispatcher().touchBegan(0, designToView(point));
    stepFrames(1);
    return true;
}

bool Session::move(engine::Point point, int steps) {
    if (!m_held || steps < 1) return false;
    // A copy is needed because m_held is overwritten on each step; interpolating from the moving
    // point would bend the spacing. Keeping m_held current is what lets up() and cancel() end the
    // touch where the finger last was.
    engine::Point from = *m_held;
    for (int i = 1; i <= steps; ++i) {
        // The last step lands exactly on `point`, whatever the rounding of the ones before.
        m_held = i == steps ? point : from + (point - from) * (float(i) / float(steps));
        dispatcher().touchMoved(0, designToView(*m_held));
        stepFrames(1);
    }
    return true;
}

bool Session::up() {
    if (!m_held) return false;
    // Reads the point and clears the hold in one go, so the finger already counts as lifted when
    // the event and its frame run.
    engine::Point at = *std::exchange(m_held, std::nullopt);
    dispatcher().touchEnded(0, designToView(at));
    stepFrames(1);
    return true;
}

bool Session::cancel() {
    if (!m_held) return false;
    engine::Point at = *std::exchange(m_held, std::nullopt);
    dispatcher().touchCancelled(0, designToView(at));
    stepFrames(1);
    return true;
}

void Session::key(engine::KeyCode code) {
    // Only the release is sent; no key press comes before it.
    dispatcher().keyReleased(code);
    stepFrames(1);
}

void Session::background() {
    // Steps no frames, unlike the touch and key methods, so a caller that wants time to pass in
    // the background must step it, as monkey() does.
    if (engine::Application* application = engine::Application::instance()) application->enterBackground();
}

void Session::foreground() {
    if (engine::Application* application = engine::Application::instance()) application->returnToForeground();
}

bool Session::shot(const std::string& file) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    // Nothing running is a black frame.
    if (!scene) scene = engine::Scene::create();
    engine::FrameBuffer& frame = engine::FrameBuffer::shared();
    // Draws afresh, so the picture shows the current scene whatever m_drawEvery is.
    frame.drawScene(*scene);
    return frame.saveToFile(outputPath(file), false);
}

bool Session::dump(const std::string& file) {
    std::string why;
    if (engine::Files::replaceFile(outputPath(file),
                                   engine::dumpTree(engine::Director::instance().runningScene()), &why))
        return true;
    // The reason for the failure goes to the log alone; runScript() reports just the path.
    engine::log("Could not write the scene dump %s (%s)", outputPath(file).c_str(), why.c_str());
    return false;
}

bool Session::runScript(std::string_view script, std::string* error) {
    using Kind = ScriptCommand::Kind;
    const std::string heldAlready = "a finger is already down (up or cancel it first)";
    const std::string noneHeld = "no finger is down (down X Y first)";
    // Each line runs as soon as it is read, so that the lines before a bad one have run.
    return forEachScriptCommand(
        script,
        [&](const ScriptCommand& command) -> std::string {
            // An empty string means the command succeeded, and other text is the error for that
            // line. A finger still down when the script ends is not lifted here, so it stays held
            // for the next script.
            switch (command.kind) {
            case Kind::Wait:
                wait(command.duration);
                break;
            case Kind::Tap:
                // tap() and drag() don't look at m_held themselves, so a script's overlapping
                // touch has to be refused here.
                if (m_held) return heldAlready;
                tap(command.at);
                break;
            case Kind::Drag:
                if (m_held) return heldAlready;
                drag(command.at, command.to, command.steps);
                break;
            case Kind::Down:
                if (!down(command.at)) return heldAlready;
                break;
            case Kind::Move:
                if (!move(command.at, command.steps)) return noneHeld;
                break;
            case Kind::Up:
                if (!up()) return noneHeld;
                break;
            case Kind::Cancel:
                if (!cancel()) return noneHeld;
                break;
            case Kind::Key:
                key(command.key);
                break;
            case Kind::Shot:
                if (!shot(command.file)) return "cannot write " + outputPath(command.file);
                break;
            case Kind::Dump:
                if (!dump(command.file)) return "cannot write " + outputPath(command.file);
                break;
            case Kind::Background:
                background();
                break;
            case Kind::Foreground:
                foreground();
                break;
            }
            return {};
        },
        error);
}

std::string Session::currentScreen() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    // During a transition the running scene is the transition itself, so its first child would not
    // tell which screen the game is on. Callers take the empty result as "wait and ask again".
    if (!scene || scene->childCount() == 0 || dynamic_cast<engine::TransitionScene*>(scene)) return {};
    return scene->children().front()->typeName();
}

std::string Session::levelScreenName(int level) {
    static const char* const kScreens[] = {"HairSalon", "SpaView", "MakeUpView", "DressupView"};
    // Levels count from 1: level 3 gives "MakeUpView", while 0 and 5 give an empty name, which
    // callers use as the test for a valid level.
    return level >= 1 && level <= int(std::size(kScreens)) ? kScreens[level - 1] : "";
}

bool Session::enterLevel(int level) {
    // The name check also keeps 0 out, which playTowards() would take to mean the level select.
    return !levelScreenName(level).empty() && playTowards(level);
}

bool Session::enterLevelSelect() {
    return playTowards(0);
}

bool Session::playTowards(int level) {
    const std::string target = level == 0 ? "LevelScreen" : levelScreenName(level);
    // The taps below use the held finger's touch id, so a hold has to end first.
    if (m_held) cancel();
    // Each turn looks at the screen and does what a player would do there; the waits let the
    // screen's own animations, locks and fades run out. Thirty turns are several times the
    // longest way in (title, three pages, the card).
    for (int turn = 0; turn < 30; ++turn) {
        std::string screen = currentScreen();
        if (screen == target) return true;
        if (screen.empty()) {
            stepFrames(30);
        } else if (isMultiLanguagePopupOpen) {
            key(engine::KeyCode::Back); // every screen under the popup closes it on a key
            stepFrames(30);
        } else if (MainScreen* title = runningScreen<MainScreen>()) {
            // The button is tapped only once fully opaque; before that the turn is spent waiting.
            if (title->playButton->opacity() == 255) tap(worldCentre(title->playButton));
            stepFrames(60);
        } else if (LevelScreen* levels = runningScreen<LevelScreen>()) {
            if (levels->isLeaving) {
                stepFrames(60);
            } else if (levels->currentPage != level) {
                // One page per turn, so going from page 1 to level 3 takes two turns before the
                // card is tapped.
                tap(worldCentre(levels->currentPage < level ? levels->nextArrow : levels->previousArrow));
                stepFrames(90); // the slide and the arrows' lock
            } else {
                // Cards count from 0, so level 2 taps levelCards[1]. Level 0 has its own exit at
                // the top of the loop, where the level select is the target.
                tap(worldCentre(levels->levelCards[level - 1]));
                stepFrames(60);
            }
        } else {
            key(engine::KeyCode::Back); // another activity: its way back to the level select
            stepFrames(60);
        }
    }
    // The last turn may have arrived after its own check at the top, so the screen is read once
    // more.
    return currentScreen() == target;
}

Session::MonkeyReport Session::monkey(int actions, std::uint32_t seed, std::size_t nodeLimit, int level) {
    // The seed fixes the engine's number stream, but the standard leaves the distributions'
    // algorithms open, so a seed repeats a run only with the same standard library.
    std::mt19937 random(seed);
    auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    auto count = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto anywhere = [&] {
        return engine::Point(uniform(0, kFrameSize.width), uniform(0, kFrameSize.height));
    };
    MonkeyReport report;
    // A level outside 1 to 4 gives an empty name, and the run then roams freely with no returns.
    const std::string levelScreen = levelScreenName(level);
    if (!levelScreen.empty() && !enterLevel(level)) {
        report.lostLevel = true;
        return report;
    }
    for (int i = 0; i < actions; ++i) {
        // Out of 100 draws on average: 45 taps, 20 drags, 20 holds, 12 keys and 3 trips to the
        // background.
        int kind = count(0, 99);
        if (kind < 45) {
            tap(anywhere());
        } else if (kind < 65) {
            engine::Point from = anywhere();
            drag(from, anywhere(), count(1, 12));
        } else if (kind < 85) {
            // A finger held: moved in many small steps, with pauses, then lifted or cancelled.
            down(anywhere());
            for (int leg = count(1, 4); leg > 0; --leg) {
                // One leg in four stays put, which sends moves that don't change the position,
                // like a resting finger.
                engine::Point to = count(0, 3) == 0 ? *m_held : anywhere();
                move(to, count(1, 40));
                stepFrames(count(0, 20));
            }
            ++report.holds;
            if (count(0, 3) == 0) {
                cancel();
                ++report.cancels;
            } else {
                up();
            }
        } else if (kind < 97) {
            key(kMonkeyKeys[std::size_t(count(0, int(std::size(kMonkeyKeys)) - 1))]);
        } else {
            background();
            stepFrames(count(1, 30));
            foreground();
            ++report.backgrounds;
        }
        stepFrames(count(1, 90));
        ++report.actions;
        if (!levelScreen.empty()) {
            // Let a change of screen finish before judging where the game is.
            for (int wait = 0; wait < 300 && currentScreen().empty(); ++wait)
                stepFrames(1);
            // A name still empty after the 300 frames counts as having left, too. The return is
            // counted even if re-entry fails; lostLevel then ends the run further down, after this
            // action has been measured.
            if (currentScreen() != levelScreen) {
                ++report.levelReturns;
                if (!enterLevel(level)) report.lostLevel = true;
            }
        }
        report.finalNodes = runningSceneNodeCount();
        report.peakNodes = std::max(report.peakNodes, report.finalNodes);
        // Keeps two memory peaks to compare for growth. With 200 actions, 0 to 19 feed the first
        // and 180 to 199 the second, and those between are not sampled; with 5, just the first and
        // the last action count. A run that stops early may never reach the second.
        std::size_t& residentPeak =
            i < std::max(1, actions / 10) ? report.residentAtTenthKb : report.residentAtEndKb;
        if (i < std::max(1, actions / 10) || i >= actions - std::max(1, actions / 10))
            residentPeak = std::max(residentPeak, residentKilobytes());
        // Called before the limit checks, so the observer also sees the action that ends the run.
        if (m_monkeyObserver) m_monkeyObserver(i);
        engine::Scene* scene = engine::Director::instance().runningScene();
        if (scene && scene->childCount() > 0 && !dynamic_cast<engine::TransitionScene*>(scene)) {
            std::string screen = scene->children().front()->typeName();
            if (std::find(report.screensSeen.begin(), report.screensSeen.end(), screen) ==
                report.screensSeen.end())
                report.screensSeen.push_back(screen);
        }
        if (report.finalNodes > nodeLimit) {
            report.overLimit = true;
            break;
        }
        if (report.lostLevel) break;
    }
    return report;
}

} // namespace app
