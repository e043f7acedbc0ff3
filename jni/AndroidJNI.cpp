// The natives the host app calls back: the ad band, the expansion data, the video ads, the
// share sheet and the full-screen ads.
//
// Threads: on a phone the host calls these on its own threads (the UI thread, an extractor's
// worker), while the game lives on the drawing thread. Each callback reads its Java arguments
// on the calling thread (a JNIEnv belongs to its thread) and hands the rest to the main thread:
// at once when the host already calls from it (the tests' JVM, which calls on the test thread
// that made the director), else at the start of the next frame. getKeyValue alone answers on
// the calling thread: the host waits for its result, and it reads nothing but a constant.
//
// What waits for a frame is bounded (a phone in the background runs no frames): a folder is
// refused beyond kMaxFolderBytes, the latest ad band and expansion folder replace the ones
// still waiting, and the events beyond the main thread's queue bound are dropped, each of these
// with a log line.
#include <jni.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/demoClass.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/MessageBox.h"
#include "engine/StoredSettings.h"
#include "host/Jni.h"
#include "host/StaticMethod.h"
#include "shell/GameGlobals.h"

#ifndef BRIMWELL_OBB_KEY
#error "BRIMWELL_OBB_KEY must come from the build (the CMake cache variable of that name)"
#endif

namespace {

// The key the expansion data was packed with; the build configuration supplies it.
constexpr std::string_view kExtractionKey = BRIMWELL_OBB_KEY;

// The folder inside the expansion data that holds the game's resources.
constexpr const char* kExpansionResources = "/TOVO";

// The longest expansion folder the host may name, in UTF-8 bytes (a Linux path's limit).
constexpr std::size_t kMaxFolderBytes = 4096;

// Whether a newer call of a callback says all that an older one still waiting would.
enum class Waiting { each, latestOnly };

// Hands a callback over to the main thread (see the top of this file).
void handOver(const char* callback, std::function<void()> task, Waiting waiting = Waiting::each) {
    const std::string_view kind = waiting == Waiting::latestOnly ? callback : "";
    switch (engine::MainThread::perform(std::move(task), kind)) {
    case engine::MainThread::Handoff::replaced:
        engine::log("%s: the call still waiting for a frame is dropped for this newer one", callback);
        break;
    case engine::MainThread::Handoff::dropped:
        engine::log("%s: dropped: %zu host callbacks already wait for a frame", callback,
                    engine::MainThread::kMaxPending);
        break;
    case engine::MainThread::Handoff::ran:
    case engine::MainThread::Handoff::queued:
        break;
    }
}

void storeBool(const char* key, bool value) {
    engine::StoredSettings& settings = engine::StoredSettings::shared();
    settings.setBool(key, value);
    settings.flush();
}

// The integer a C-library decimal conversion reads from `text`: leading blanks, a sign, then
// digits; 0 when there are none.
// NOTE: saturates at the int range; the host's text is not ours to trust, and an overflowing
// atoi would be undefined.
int decimalValueOf(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return int(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// The host reports the ad band as a figure n; the game keeps n + 1 per cent of the height.
void onAdBandFigure(int figure) {
    // Widened first: n + 1 in int would overflow for the largest figure.
    ScalePixels = float(double(figure) + 1.0);
    if (engine::Director::instance().runningScene())
        demoClass::ScaleMyView_Global();
    else
        host::StaticMethod("com/quillory/frondel/jni/AndroidJNI", "taskbarRemoveCallback", "()V").call();
    engine::log("%d View Scale", figure);
}

// From here on every resource named by file name comes from the expansion data.
void onExpansionFolder(const std::string& folder) {
    // WARNING: an empty (or null) folder would leave "/TOVO" as the only place to look and
    // lose every resource the game has; keep the folders we have instead.
    if (folder.empty()) {
        engine::log("getMountFilePath: the host named no folder; the search paths stay as they are");
        return;
    }
    engine::Files::setSearchPaths({folder + kExpansionResources});
    engine::log("getMountFilePath  1: %s", folder.c_str());
    storeBool("isObbLoaded", true);
    engine::log("getMountFilePath : %s", folder.c_str());
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_quillory_frondel_jni_AndroidJNI_ScaleMyView(JNIEnv* env, jobject,
                                                                            jstring text) {
    const int figure = decimalValueOf(host::Jni::toString(env, text));
    handOver(
        "ScaleMyView", [figure] { onAdBandFigure(figure); }, Waiting::latestOnly);
}

JNIEXPORT void JNICALL Java_com_quillory_frondel_jni_AndroidJNI_getMountFilePath(JNIEnv* env, jobject,
                                                                                 jstring path) {
    std::optional<std::string> folder = host::Jni::toString(env, path, kMaxFolderBytes);
    if (!folder) {
        engine::log("getMountFilePath: the host named a folder longer than %zu bytes; refused",
                    kMaxFolderBytes);
        return;
    }
    // A NUL would cut the path short wherever it is opened: another folder than the one named.
    if (folder->find('\0') != std::string::npos) {
        engine::log("getMountFilePath: the host named a folder holding a NUL character; refused");
        return;
    }
    handOver(
        "getMountFilePath", [folder = std::move(*folder)] { onExpansionFolder(folder); },
        Waiting::latestOnly);
}

JNIEXPORT jstring JNICALL Java_org_frondel_lib_AsyncExtractor_getKeyValue(JNIEnv* env, jobject) {
    if (kExtractionKey.empty())
        engine::log("getKeyValue: this build has no extraction key (BRIMWELL_OBB_KEY); the expansion "
                    "data cannot be opened");
    return host::Jni::newString(env, kExtractionKey);
}

JNIEXPORT void JNICALL Java_com_quillory_frondel_jni_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jobject) {
    handOver("isAdColonyAdAvailable", [] {
        engine::showMessageBox("AdColony ad Available", "AdColony ad Available");
        storeBool("isAdColonyAdAvailable", true);
    });
}

JNIEXPORT void JNICALL Java_com_quillory_frondel_jni_AndroidJNI_AdColonyVideoShown(JNIEnv*, jobject) {
    // NOTE: nothing is granted to the player for watching; the video only clears the flag.
    handOver("AdColonyVideoShown", [] {
        engine::showMessageBox("AdColony Video Compelte", "AdColony Video Compelte");
        storeBool("isAdColonyAdAvailable", false);
    });
}

JNIEXPORT void JNICALL Java_com_quillory_frondel_jni_AndroidJNI_saveShareCallback(JNIEnv*, jobject) {
    handOver("saveShareCallback", [] { engine::log("Sharing Done"); });
}

JNIEXPORT void JNICALL Java_com_quillory_frondel_jni_AndroidJNI_chartBoostClosed(JNIEnv*, jobject) {
    handOver("chartBoostClosed", [] { engine::log("Chartboost Ad Is Closed From democlass"); });
}

JNIEXPORT void JNICALL Java_com_quillory_frondel_jni_AndroidJNI_chartBoostFailed(JNIEnv*, jobject) {
    // The interstitial stands in for the ad that failed.
    handOver("chartBoostFailed", [] {
        engine::log("Chartboost Ad Is Failed From democlass");
        demoClass::ShowFullScreenAd();
    });
}

JNIEXPORT void JNICALL Java_com_quillory_frondel_jni_AndroidJNI_interstialAdClosed(JNIEnv*, jobject) {
    handOver("interstialAdClosed", [] { engine::log("Admob Interstial Ad Closed From democlass"); });
}

} // extern "C"
