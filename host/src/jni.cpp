#include "host/Jni.h"

#include "utf16.h"

#include <atomic>
#include <limits>

namespace host {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};

// Detaches, when its thread ends, a thread that env() attached. The VM is kept alongside in
// case the process's VM is forgotten or replaced while the thread still runs.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

JNIEnv* attachCurrentThread(JavaVM* vm) {
    JNIEnv* env = nullptr;
#if defined(__ANDROID__)
    const jint status = vm->AttachCurrentThread(&env, nullptr);
#else
    const jint status = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (status != JNI_OK) return nullptr;
    t_attachment.vm = vm;
    return env;
}
} // namespace

void Jni::setJavaVM(JavaVM* vm) {
    g_vm.store(vm);
}

jint Jni::onLoad(JavaVM* vm) {
    setJavaVM(vm);
    return JNI_VERSION_1_6;
}

JavaVM* Jni::javaVM() {
    return g_vm.load();
}

JNIEnv* Jni::env() {
    JavaVM* vm = javaVM();
    if (!vm) return nullptr;
    void* env = nullptr;
    switch (vm->GetEnv(&env, JNI_VERSION_1_6)) {
    case JNI_OK:
        return static_cast<JNIEnv*>(env);
    case JNI_EDETACHED:
        return attachCurrentThread(vm);
    default:
        return nullptr;
    }
}

std::string Jni::toString(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    // GetStringRegion copies into our buffer, so there is nothing of the VM's to release.
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    static_assert(sizeof(jchar) == sizeof(char16_t));
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf16::toUtf8(units);
}

std::optional<std::string> Jni::toString(JNIEnv* env, jstring text, std::size_t maxBytes) {
    // Every UTF-16 unit takes at least one byte in UTF-8.
    if (env && text && static_cast<std::size_t>(env->GetStringLength(text)) > maxBytes) return std::nullopt;
    std::string utf8 = toString(env, text);
    if (utf8.size() > maxBytes) return std::nullopt;
    return utf8;
}

jstring Jni::newString(JNIEnv* env, std::string_view utf8) {
    if (!env) return nullptr;
    const std::u16string units = utf16::fromUtf8(utf8);
    if (units.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) return nullptr;
    jstring text =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    // Out of memory in the VM: the caller sees null, not a pending OutOfMemoryError.
    if (!text) clearException(env);
    return text;
}

bool Jni::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

JavaString::JavaString(JNIEnv* env, std::string_view utf8) : m_env(env), m_text(Jni::newString(env, utf8)) {}

JavaString::~JavaString() {
    if (m_text) m_env->DeleteLocalRef(m_text);
}

} // namespace host
