// Java strings through UTF-16, with a reused buffer per thread for the conversion.
#include "android/jni/jni_strings.h"

#include <climits>

#include "engine/core/utf16.h"

namespace engine::jni {

namespace {
// Reused for every conversion on the thread: no allocation for the usual short texts.
std::u16string& buffer() {
    thread_local std::u16string instance;
    return instance;
}
constexpr size_t kKeptCapacity = 4096;  // a huge text's buffer is not kept
}  // namespace

LocalRef<jstring> newJavaString(JNIEnv* env, std::string_view utf8) {
    std::u16string& units = buffer();
    units.clear();
    appendUtf16(utf8, units);
    jstring text =
        units.size() <= size_t(INT_MAX)
            ? env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()))
            : nullptr;
    if (units.capacity() > kKeptCapacity) std::u16string().swap(units);
    return LocalRef<jstring>(env, text);
}

std::string fromJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    std::u16string units(size_t(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

}  // namespace engine::jni
