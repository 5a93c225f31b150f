// Java strings from the game's UTF-8 and back, through UTF-16. The VM's own UTF-8 functions
// speak "modified" UTF-8, which mangles characters outside the first 65,536 (emoji, rarer
// CJK); ill-formed input becomes U+FFFD instead.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

#include "android/jni/jni_env.h"

namespace engine::jni {

// A new Java string; null (with the VM's OutOfMemoryError pending) when the VM has no room.
LocalRef<jstring> newJavaString(JNIEnv* env, std::string_view utf8);
// The string's text in UTF-8; empty for null.
std::string fromJavaString(JNIEnv* env, jstring text);

}  // namespace engine::jni
