#pragma once

#include <jni.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The process's Java VM and the calling thread's JNI environment. Without a VM (the desktop
// runner, most tests) every query answers null and every host call is skipped silently.
class Jni {
  public:
    Jni() = delete;

    // Takes the VM the library was loaded into; null forgets it. See onLoad for JNI_OnLoad.
    static void setJavaVM(JavaVM* vm);
    // What the library's JNI_OnLoad does: takes the VM and answers the JNI version it needs.
    static jint onLoad(JavaVM* vm);
    static JavaVM* javaVM();
    static bool hasJavaVM() { return javaVM() != nullptr; }

    // The calling thread's environment, attaching the thread on first use (a thread attached
    // here is detached when it ends); null without a VM or when attaching fails.
    // WARNING: an environment belongs to its thread; never hand one to another thread.
    static JNIEnv* env();

    // Copies a Java text into UTF-8 (a lone surrogate becomes U+FFFD); null gives "".
    static std::string toString(JNIEnv* env, jstring text);
    // The same, or nothing when the UTF-8 would be longer than `maxBytes`; a text far longer
    // is refused from its length alone, before anything is copied.
    static std::optional<std::string> toString(JNIEnv* env, jstring text, std::size_t maxBytes);
    // A new local Java text from UTF-8 (invalid bytes become U+FFFD), for a native's result:
    // the VM frees it when the native returns. Null when it cannot be made.
    static jstring newString(JNIEnv* env, std::string_view utf8);

    // Clears a pending Java exception; answers whether there was one.
    static bool clearException(JNIEnv* env);
};

// A Java text made for a call's argument; its local reference is released with it, so a
// long-lived attached thread does not pile up references.
class JavaString {
  public:
    JavaString(JNIEnv* env, std::string_view utf8);
    ~JavaString();
    JavaString(const JavaString&) = delete;
    JavaString& operator=(const JavaString&) = delete;

    // Null when the text could not be made (out of memory in the VM).
    jstring get() const { return m_text; }

  private:
    JNIEnv* m_env;
    jstring m_text;
};

} // namespace host
