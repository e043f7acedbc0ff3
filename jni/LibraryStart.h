#pragma once

struct JNIEnv_;

// The library's start hook: the platform calls it once, on the thread that loads the
// library, with that thread's JNI environment (null off the phone). It makes the application
// object; engine::Application::run() follows when the drawing surface can be made. The
// runners and the test harness call it as the host's load does.
extern "C" void brimwellLibraryStart(JNIEnv_* env);
