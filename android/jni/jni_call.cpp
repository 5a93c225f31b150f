// The string-returning call.
#include "android/jni/jni_call.h"

namespace engine::jni {

std::string callString(const StaticMethod& method) {
    JNIEnv* env = method.env;
    LocalRef<jstring> result(
        env, static_cast<jstring>(env->CallStaticObjectMethod(method.cls, method.id)));
    if (clearException(env, method.description())) return {};
    return fromJavaString(env, result.get());
}

}  // namespace engine::jni
