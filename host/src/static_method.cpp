/*
 * Finds a static Java method and calls it only with arguments and a result type that its JNI
 * signature allows. The constructor resolves the method and reduces the signature to one letter
 * per parameter and one for the result. The call functions go through invoke, which compares those
 * letters, converts the arguments and turns a Java exception into a log line and false. The class
 * reference and JNI environment are kept for the object's life, so it must stay on the thread that
 * made it.
 */
#include "host/StaticMethod.h"

#include "host/Jni.h"

#include "engine/Log.h"

#include <memory>
#include <vector>

namespace host {

namespace {
constexpr std::string_view kJavaString = "Ljava/lang/String;";

// Reads one JNI type at `at` and steps past it: I, Z, F and V keep their letter, a Java text
// is 'T', any other object or array 'L', other primitives their own letter; '\0' if malformed.
char readType(std::string_view signature, std::size_t& at) {
    if (at >= signature.size()) return '\0';
    const char letter = signature[at];
    if (letter == 'L' || letter == '[') {
        std::size_t end = at;
        while (end < signature.size() && signature[end] == '[')
            ++end;
        if (end < signature.size() && signature[end] == 'L') end = signature.find(';', end);
        if (end == std::string_view::npos || end >= signature.size()) return '\0';
        const bool isText = signature.substr(at, end + 1 - at) == kJavaString;
        at = end + 1;
        return isText ? 'T' : 'L';
    }
    ++at;
    return letter;
}

// Splits "(…)R" into parameter letters and the result letter; false when malformed.
bool parseSignature(std::string_view signature, std::string& parameters, char& result) {
    if (signature.empty() || signature[0] != '(') return false;
    // For (ILjava/lang/String;)V the loop stores IT and stops at index 20; the result is then V
    // and the position 22, the full length. Trailing characters, as in ()VV, fail the last check.
    std::size_t at = 1;
    while (at < signature.size() && signature[at] != ')') {
        const char type = readType(signature, at);
        if (type == '\0') return false;
        // A type outside these four, such as J or an array, becomes '?'. The signature still
        // parses, but invoke refuses the call because none of the four argument kinds has that
        // letter.
        parameters += (type == 'I' || type == 'Z' || type == 'F' || type == 'T') ? type : '?';
    }
    if (at >= signature.size()) return false;
    ++at;
    result = readType(signature, at);
    return result != '\0' && at == signature.size();
}

char letterOf(JavaArg::Kind kind) {
    switch (kind) {
    case JavaArg::Kind::Int:
        return 'I';
    case JavaArg::Kind::Bool:
        return 'Z';
    case JavaArg::Kind::Float:
        return 'F';
    case JavaArg::Kind::Text:
        return 'T';
    }
    return '?';
}

// The class of a thrown exception and its message, as Throwable.toString gives them.
std::string describeThrowable(JNIEnv* env, jthrowable thrown) {
    std::string text = "an exception";
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // If toString itself throws or returns null, the general wording stays.
        if (!Jni::clearException(env) && described) text = Jni::toString(env, described);
        if (described) env->DeleteLocalRef(described);
    }
    Jni::clearException(env);
    env->DeleteLocalRef(type);
    return text;
}
} // namespace

StaticMethod::StaticMethod(const char* classPath, const char* methodName, const char* signature) {
    JNIEnv* env = Jni::env();
    // NOTE: with an exception already pending no JNI lookup may run; the call is skipped and
    // the exception is left for whoever raised it.
    if (!env || !classPath || !methodName || !signature || env->ExceptionCheck()) return;
    jclass type = env->FindClass(classPath);
    if (!type) {
        env->ExceptionClear();
        return;
    }
    jmethodID method = env->GetStaticMethodID(type, methodName, signature);
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(type);
        return;
    }
    if (!parseSignature(signature, m_parameters, m_result)) {
        env->DeleteLocalRef(type);
        return;
    }
    // Set only after both lookups and the parse succeeded; the failing paths above release the
    // class reference themselves.
    m_env = env;
    m_class = type;
    m_method = method;
    m_name = std::string(classPath) + "." + methodName + signature;
}

StaticMethod::~StaticMethod() {
    if (m_class) m_env->DeleteLocalRef(m_class);
}

bool StaticMethod::invoke(JavaArgs args, char wantedResult, jvalue& result) const {
    if (!found()) return false;
    // A zero letter accepts whatever the method returns. Otherwise the letters must agree, because
    // the caller reads one particular member of the jvalue union: callInt on a method ending in )Z
    // stops here, before any Java code runs.
    if (wantedResult != '\0' && wantedResult != m_result) {
        engine::log("host: %s was called for a result it does not return", m_name.c_str());
        return false;
    }
    // Comparing the sizes first keeps the index below inside m_parameters; the loop ends at the
    // first mismatch.
    bool matches = args.size() == m_parameters.size();
    for (std::size_t i = 0; matches && i < args.size(); ++i)
        matches = letterOf(args.begin()[i].kind()) == m_parameters[i];
    if (!matches) {
        engine::log("host: %s was called with arguments its signature does not take", m_name.c_str());
        return false;
    }

    // The jvalues hold bare references, so these objects must live until the Java call has
    // returned.
    std::vector<std::unique_ptr<JavaString>> texts;
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const JavaArg& arg = args.begin()[i];
        switch (arg.kind()) {
        case JavaArg::Kind::Int:
            values[i].i = arg.intValue();
            break;
        case JavaArg::Kind::Bool:
            values[i].z = arg.boolValue() ? JNI_TRUE : JNI_FALSE;
            break;
        case JavaArg::Kind::Float:
            values[i].f = arg.floatValue();
            break;
        case JavaArg::Kind::Text:
            texts.push_back(std::make_unique<JavaString>(m_env, arg.text()));
            if (!texts.back()->get()) return false;
            values[i].l = texts.back()->get();
            break;
        }
    }

    JNIEnv* env = m_env;
    const jvalue* in = values.data();
    result = jvalue{};
    switch (m_result) {
    case 'V':
        env->CallStaticVoidMethodA(m_class, m_method, in);
        break;
    case 'I':
        result.i = env->CallStaticIntMethodA(m_class, m_method, in);
        break;
    case 'Z':
        result.z = env->CallStaticBooleanMethodA(m_class, m_method, in);
        break;
    case 'F':
        result.f = env->CallStaticFloatMethodA(m_class, m_method, in);
        break;
    case 'J':
        result.j = env->CallStaticLongMethodA(m_class, m_method, in);
        break;
    case 'D':
        result.d = env->CallStaticDoubleMethodA(m_class, m_method, in);
        break;
    case 'B':
        result.b = env->CallStaticByteMethodA(m_class, m_method, in);
        break;
    case 'C':
        result.c = env->CallStaticCharMethodA(m_class, m_method, in);
        break;
    case 'S':
        result.s = env->CallStaticShortMethodA(m_class, m_method, in);
        break;
    // Both 'L' and 'T' arrive here; the local reference returned is the caller's to delete.
    default:
        result.l = env->CallStaticObjectMethodA(m_class, m_method, in);
        break;
    }

    // The result means nothing while an exception is pending, so this check comes before success
    // is reported. Clearing precedes describeThrowable, which makes JNI calls of its own.
    if (jthrowable thrown = env->ExceptionOccurred()) {
        env->ExceptionClear();
        engine::log("host: %s threw %s", m_name.c_str(), describeThrowable(env, thrown).c_str());
        env->DeleteLocalRef(thrown);
        return false;
    }
    return true;
}

bool StaticMethod::call(JavaArgs args) const {
    jvalue result;
    if (!invoke(args, '\0', result)) return false;
    // Only object results are references; for other letters the union holds a plain value that
    // must not be deleted.
    if ((m_result == 'L' || m_result == 'T') && result.l) m_env->DeleteLocalRef(result.l);
    return true;
}

std::optional<int> StaticMethod::callInt(JavaArgs args) const {
    jvalue result;
    if (!invoke(args, 'I', result)) return std::nullopt;
    return result.i;
}

std::optional<bool> StaticMethod::callBool(JavaArgs args) const {
    jvalue result;
    if (!invoke(args, 'Z', result)) return std::nullopt;
    return result.z == JNI_TRUE;
}

std::optional<std::string> StaticMethod::callString(JavaArgs args) const {
    jvalue result;
    // A null Java string gives nullopt, just as a failed call does, while an empty one gives an
    // empty text.
    if (!invoke(args, 'T', result) || !result.l) return std::nullopt;
    auto text = static_cast<jstring>(result.l);
    std::string utf8 = Jni::toString(m_env, text);
    m_env->DeleteLocalRef(text);
    return utf8;
}

} // namespace host
