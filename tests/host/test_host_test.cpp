// The Java test host stands at the host app's class paths with the host app's method names and
// signatures, so that a test through it checks what the real host would see.
#include "host/StaticMethod.h"
#include "test_jvm.h"

#include <gtest/gtest.h>

namespace {

using host::StaticMethod;
using Calls = std::vector<std::string>;

// Checks that the Java test host and the library agree on names and signatures, in both
// directions. The first test looks up host methods through StaticMethod, calls them, and reads
// back the text that the Java side recorded. The second asks the Java side whether the library's
// callbacks are declared native, and looks up an invoke_ helper for each. The JvmTest base starts
// the one VM, empties the call record before a test, and fails the test afterwards if an exception
// is pending or the VM has warned.
class TestHostTest : public host::testing::JvmTest {};

TEST_F(TestHostTest, EveryHostMethodTheLibraryCallsRecordsItsCall) {
    struct Case {
        const char* classPath;
        const char* method;
        const char* signature;
        host::JavaArgs args;
        const char* recorded;
    };
    const Case cases[] = {
        {"org/frondel/cpp/AppActivity",
         "getInstance",
         "()Lorg/frondel/cpp/AppActivity;",
         {},
         "getInstance()"},
        {"org/frondel/cpp/AppActivity",
         "call_multilang",
         "(Ljava/lang/String;)V",
         {"19"},
         "call_multilang(19)"},
        {"org/frondel/lib/FrondelActivityOld", "showInterstitialAd", "()V", {}, "showInterstitialAd()"},
        {"com/quillory/frondel/jni/AndroidJNI",
         "SaveImageAndroidJNI",
         "(Ljava/lang/String;)V",
         {"Image_Save.png"},
         "SaveImageAndroidJNI(Image_Save.png)"},
        {"com/quillory/frondel/jni/AndroidJNI",
         "taskbarRemoveCallback",
         "()V",
         {},
         "taskbarRemoveCallback()"},
    };
    for (const Case& c : cases) {
        StaticMethod method(c.classPath, c.method, c.signature);
        // A failed lookup ends the test here, because calling a method that was not found could
        // say nothing about the record.
        ASSERT_TRUE(method.found()) << c.classPath << "." << c.method << c.signature;
        EXPECT_TRUE(method.call(c.args)) << c.method;
        // Taking the calls also empties the record, so each round sees its own call alone. The
        // comparison is with a list of one entry, so a call recorded twice fails as well as a
        // missing one.
        EXPECT_EQ(host::testing::takeHostCalls(), Calls{c.recorded});
    }
}

TEST_F(TestHostTest, EveryLibraryCallbackIsDeclaredNativeWithAStaticInvoker) {
    struct Case {
        const char* classPath;
        const char* className;
        const char* native;
        const char* invokerSignature;
    };
    const Case cases[] = {
        {"com/quillory/frondel/jni/AndroidJNI", "com.quillory.frondel.jni.AndroidJNI", "ScaleMyView",
         "(Ljava/lang/String;)V"},
        {"com/quillory/frondel/jni/AndroidJNI", "com.quillory.frondel.jni.AndroidJNI", "getMountFilePath",
         "(Ljava/lang/String;)V"},
        {"org/frondel/lib/AsyncExtractor", "org.frondel.lib.AsyncExtractor", "getKeyValue",
         "()Ljava/lang/String;"},
        {"com/quillory/frondel/jni/AndroidJNI", "com.quillory.frondel.jni.AndroidJNI",
         "isAdColonyAdAvailable", "()V"},
        {"com/quillory/frondel/jni/AndroidJNI", "com.quillory.frondel.jni.AndroidJNI", "AdColonyVideoShown",
         "()V"},
        {"com/quillory/frondel/jni/AndroidJNI", "com.quillory.frondel.jni.AndroidJNI", "saveShareCallback",
         "()V"},
        {"com/quillory/frondel/jni/AndroidJNI", "com.quillory.frondel.jni.AndroidJNI", "chartBoostClosed",
         "()V"},
        {"com/quillory/frondel/jni/AndroidJNI", "com.quillory.frondel.jni.AndroidJNI", "chartBoostFailed",
         "()V"},
        {"com/quillory/frondel/jni/AndroidJNI", "com.quillory.frondel.jni.AndroidJNI", "interstialAdClosed",
         "()V"},
    };
    StaticMethod declaresNative("brimwell/testhost/TestHost", "declaresNative",
                                "(Ljava/lang/String;Ljava/lang/String;)Z");
    for (const Case& c : cases) {
        // declaresNative is given the class name with dots, while StaticMethod takes the path with
        // slashes, so a case carries both spellings and they must name the same class.
        EXPECT_EQ(declaresNative.callBool({c.className, c.native}), true) << c.native;
        // The helper's name is built from the native's, so ScaleMyView needs invoke_ScaleMyView.
        // It is only looked up and not called, so this test needs no definition of the native
        // itself.
        const std::string invoker = std::string("invoke_") + c.native;
        EXPECT_TRUE(StaticMethod(c.classPath, invoker.c_str(), c.invokerSignature).found()) << invoker;
    }
    // The counter-example: taskbarRemoveCallback is on the same class but is called by the
    // library, not implemented by it. Without this check, a declaresNative that answered true to
    // everything would pass the loop above.
    EXPECT_EQ(declaresNative.callBool({"com.quillory.frondel.jni.AndroidJNI", "taskbarRemoveCallback"}),
              false);
}

} // namespace
