#include "test_jvm.h"

#include "host/Jni.h"
#include "host/StaticMethod.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <sstream>

#ifndef BRIMWELL_TEST_HOST_JAR
#error "BRIMWELL_TEST_HOST_JAR must name the Java test host's jar"
#endif

namespace {
// The name under which the executable poses as a native library. The JVM takes a process
// that exports JNI_OnLoad_<name> as that library already linked in (JNI's static-library
// support) and then binds natives to the Java_... functions the process exports.
constexpr const char* kLibraryName = "brimwell_test_natives";

std::mutex g_messagesMutex;
std::string g_messages;
JNIEnv* g_env = nullptr;

// The VM prints everything (including -Xcheck:jni warnings) through this hook.
jint JNICALL collectJvmOutput(FILE* stream, const char* format, va_list args) {
    char buffer[2048];
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (length > 0) {
        std::lock_guard lock(g_messagesMutex);
        g_messages.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
    }
    return std::vfprintf(stream, format, args);
}

bool createJvm() {
    std::string classPath = std::string("-Djava.class.path=") + BRIMWELL_TEST_HOST_JAR;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        // Leaves SIGINT, SIGTERM and SIGQUIT to the process, so the test runner's work as usual.
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&collectJvmOutput)},
    };
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_8;
    init.nOptions = static_cast<jint>(std::size(options));
    init.options = options;
    init.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&g_env), &init) != JNI_OK) {
        std::fprintf(stderr, "test JVM: JNI_CreateJavaVM failed\n");
        return false;
    }
    host::Jni::setJavaVM(vm);
    if (!host::StaticMethod("brimwell/testhost/TestHost", "loadLibrary", "(Ljava/lang/String;)V")
             .call({kLibraryName})) {
        std::fprintf(stderr, "test JVM: the test executable could not be loaded as %s\n", kLibraryName);
        return false;
    }
    return true;
}
} // namespace

// Static-library natives need at least JNI 1.8, or the JVM refuses the library.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_brimwell_test_natives(JavaVM*, void*) {
    return JNI_VERSION_1_8;
}

// The JVM catches SIGSEGV, SIGBUS and SIGFPE on purpose (implicit null checks, stack banging,
// safepoint polls) and must install its own handlers for them, so AddressSanitizer neither
// handles them nor keeps the JVM from taking them. Set here rather than in the test's
// environment so that the executable also runs by hand; ASAN_OPTIONS still adds to it.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1";
}

// The JVM keeps its own allocations for the life of the process; our leaks still show.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libnio.so\nleak:libnet."
           "so\n";
}

namespace host::testing {

bool startTestJvm() {
    static const bool started = createJvm();
    return started;
}

JNIEnv* testEnv() {
    return g_env;
}

std::vector<std::string> takeHostCalls() {
    std::vector<std::string> calls;
    const auto all = StaticMethod("brimwell/testhost/TestHost", "take", "()Ljava/lang/String;").callString();
    std::istringstream lines(all.value_or(""));
    for (std::string line; std::getline(lines, line);)
        calls.push_back(line);
    return calls;
}

std::vector<std::string> takeJvmWarnings() {
    std::string all;
    {
        std::lock_guard lock(g_messagesMutex);
        all.swap(g_messages);
    }
    std::vector<std::string> warnings;
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("WARNING") != std::string::npos || line.find("ERROR") != std::string::npos ||
            line.find("FATAL") != std::string::npos)
            warnings.push_back(line);
    }
    return warnings;
}

void JvmTest::SetUp() {
    ASSERT_TRUE(startTestJvm()) << "no JVM could be started for this test";
    Jni::setJavaVM([] {
        JavaVM* vm = nullptr;
        testEnv()->GetJavaVM(&vm);
        return vm;
    }());
    takeHostCalls();
    takeJvmWarnings();
}

void JvmTest::TearDown() {
    if (!startTestJvm()) return;
    EXPECT_FALSE(testEnv()->ExceptionCheck()) << "the test left a Java exception pending";
    Jni::clearException(testEnv());
    EXPECT_EQ(takeJvmWarnings(), std::vector<std::string>{}) << "the JVM warned about JNI use";
}

void NoJvmTest::SetUp() {
    m_saved = Jni::javaVM();
    Jni::setJavaVM(nullptr);
}

void NoJvmTest::TearDown() {
    Jni::setJavaVM(m_saved);
}

} // namespace host::testing
