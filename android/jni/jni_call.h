// Calls of a found static method with the game's arguments: texts become Java strings for
// the call (deleted after it), ints and bools pass as they are; a pending exception is
// cleared after the call.
#pragma once

#include <string>
#include <tuple>

#include "android/jni/jni_env.h"
#include "android/jni/jni_strings.h"

namespace engine::jni {

namespace detail {
inline jint toJava(JNIEnv*, int value) {
    return value;
}
inline jboolean toJava(JNIEnv*, bool value) {
    return value ? JNI_TRUE : JNI_FALSE;
}
inline LocalRef<jstring> toJava(JNIEnv* env, const std::string& text) {
    return newJavaString(env, text);
}
inline LocalRef<jstring> toJava(JNIEnv* env, const char* text) {  // not a bool
    return newJavaString(env, text);
}

template <class T>
T raw(T value) {
    return value;
}
inline jstring raw(const LocalRef<jstring>& text) {
    return text.get();
}

inline bool ready(jint) {
    return true;
}
inline bool ready(jboolean) {
    return true;
}
inline bool ready(const LocalRef<jstring>& text) {
    return bool(text);
}
}  // namespace detail

// Calls a `...)V` method; false when an argument could not be made or the method threw.
template <class... Args>
bool callVoid(const StaticMethod& method, const Args&... args) {
    JNIEnv* env = method.env;
    auto javaArgs = std::make_tuple(detail::toJava(env, args)...);
    bool made = std::apply([](const auto&... a) { return (detail::ready(a) && ...); }, javaArgs);
    if (!made) {
        clearException(env, method.description());
        return false;
    }
    std::apply(
        [&](const auto&... a) {
            env->CallStaticVoidMethod(method.cls, method.id, detail::raw(a)...);
        },
        javaArgs);
    return !clearException(env, method.description());
}

// Calls a `()Ljava/lang/String;` method; empty for null and when the method threw.
std::string callString(const StaticMethod& method);

}  // namespace engine::jni
