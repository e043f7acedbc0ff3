#pragma once

#include <jni.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A real JVM inside the test process, with the Java test host (host/java) on its class path.
//
// A test executable that uses it must export its symbols (ENABLE_EXPORTS) so that the JVM
// finds the natives it defines. Linking this also sets the sanitizer options the JVM needs and
// suppresses the JVM's own leaks. The VM runs with -Xcheck:jni, so misuse of JNI shows up in
// takeJvmWarnings (and fails a JvmTest).
//
// A bridge test executable:
//     brimwell_test(game_bridge_tests SOURCES ... LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,game>" host_test_jvm)
//     set_target_properties(game_bridge_tests PROPERTIES ENABLE_EXPORTS ON)
// WARNING: a Java_... function that sits in a static library is left out of the link unless
// something references it; link such a library whole, or the JVM reports UnsatisfiedLinkError.
// Then call the natives from Java through the test host's invoke_<native> helpers:
//     StaticMethod("com/quillory/frondel/jni/AndroidJNI", "invoke_ScaleMyView",
//     "(Ljava/lang/String;)V").call({"89"});
namespace host::testing {

// Starts the process's one JVM (a process cannot start a second), hands it to host::Jni and
// loads the executable as a native library, so that every Java_... function it exports is
// what the JVM binds to the matching native method. Later calls only answer the first's
// outcome.
bool startTestJvm();
// The environment of the thread that started the VM (the test's main thread).
JNIEnv* testEnv();

// The host calls the Java test host recorded since the last take, oldest first, each as
// "name(arg1,arg2)".
std::vector<std::string> takeHostCalls();
// What the VM printed since the last take that looks like a warning or an error.
std::vector<std::string> takeJvmWarnings();

// A test that runs with the VM: the record and the warnings start empty, and the test fails
// if it leaves an exception pending or makes the VM warn.
class JvmTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// A test that runs as the desktop does, with no VM known to host::Jni (even if one started).
class NoJvmTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    JavaVM* m_saved = nullptr;
};

} // namespace host::testing
