#pragma once

#include <jni.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// One argument of a host call: an int, bool, float or text, which must match the parameter
// at its place in the method's signature (I, Z, F, Ljava/lang/String;).
class JavaArg {
  public:
    enum class Kind { Int, Bool, Float, Text };

    JavaArg(int value) : m_kind(Kind::Int), m_int(value) {}
    JavaArg(bool value) : m_kind(Kind::Bool), m_bool(value) {}
    JavaArg(float value) : m_kind(Kind::Float), m_float(value) {}
    JavaArg(const char* text) : m_kind(Kind::Text), m_text(text ? text : "") {}
    JavaArg(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    JavaArg(const std::string& text) : m_kind(Kind::Text), m_text(text) {}

    Kind kind() const { return m_kind; }
    int intValue() const { return m_int; }
    bool boolValue() const { return m_bool; }
    float floatValue() const { return m_float; }
    const std::string& text() const { return m_text; }

  private:
    Kind m_kind;
    int m_int = 0;
    bool m_bool = false;
    float m_float = 0.0f;
    std::string m_text;
};

using JavaArgs = std::initializer_list<JavaArg>;

// A Java static method looked up by class path ("org/example/Host"), name and JNI signature
// ("(Ljava/lang/String;I)V") on the calling thread. With no VM, no such class or no such
// method, found() is false, nothing is logged, no Java exception is left pending and every
// call is skipped, answering false or nullopt.
//
// Each call makes the Java texts for its arguments and releases them afterwards, and refuses
// (logging one line) arguments whose kinds differ from the signature. A Java exception thrown
// by the method is cleared and logged, and the call answers false or nullopt.
//
//     host::StaticMethod share("org/example/Host", "share", "(Ljava/lang/String;)V");
//     share.call({"picture.png"});
class StaticMethod {
  public:
    StaticMethod(const char* classPath, const char* methodName, const char* signature);
    ~StaticMethod();
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    bool found() const { return m_method != nullptr; }
    explicit operator bool() const { return found(); }

    // Calls a method of any result type and drops the result; true when it ran and returned.
    bool call(JavaArgs args = {}) const;
    // The int, boolean or text result; nullopt when skipped, refused or thrown (and for a null
    // text). Each needs the matching result type in the signature.
    std::optional<int> callInt(JavaArgs args = {}) const;
    std::optional<bool> callBool(JavaArgs args = {}) const;
    std::optional<std::string> callString(JavaArgs args = {}) const;

  private:
    // The JNI result kind: the signature's result letter, with 'L' for any object or array.
    bool invoke(JavaArgs args, char wantedResult, jvalue& result) const;

    JNIEnv* m_env = nullptr;
    jclass m_class = nullptr;
    jmethodID m_method = nullptr;
    std::string m_name;       // class path, method name and signature, for log lines
    std::string m_parameters; // one letter per parameter: I Z F T(ext), ? for any other type
    char m_result = '?';      // V I Z F T(ext) L(other object) or another JNI letter
};

} // namespace host
