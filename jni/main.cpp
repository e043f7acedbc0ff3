// The library's entry: the start hook that makes the application object, and the load
// callback through which the Java VM reaches the host layer.
#include <jni.h>

#include "LibraryStart.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "host/Jni.h"
#include "navigation/GameApplication.h"

extern "C" void brimwellLibraryStart(JNIEnv* env) {
    engine::androidLog(engine::LogPriority::Debug, "main", "library start (JNI environment %s)",
                       env ? "given" : "absent");
    // NOTE: exactly one application object lives in a process; a second start keeps it.
    if (!engine::Application::instance()) new GameApplication();
}

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    jint version = host::Jni::onLoad(vm);
    brimwellLibraryStart(host::Jni::env());
    return version;
}
