// What the Java activity sees of the library: JNI_OnLoad, which keeps the VM and makes the
// activity the bridge's back-end, and the three callbacks under their JNI names. A real
// activity calls them on its UI thread, so their work is handed to the main thread and runs
// there in the next frame.
#include <jni.h>

#include <memory>

#include "android/jni/jni_activity.h"
#include "android/jni/jni_env.h"
#include "engine/core/main_thread.h"

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::setJavaVM(vm);
    // Resolved while the loading thread still sees the app's classes.
    if (JNIEnv* env = engine::jni::getEnv()) engine::jni::findClass(env, kit::java::kActivityClass);
    kit::installActivity(std::make_unique<kit::JniActivity>());
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_quorvel_tindra_AppActivity_sendEvent(JNIEnv*, jclass, jint code) {
    engine::runOnMainThread([code] { kit::activity().answerEvent(code); });
}

JNIEXPORT void JNICALL Java_com_quorvel_tindra_AppActivity_nativeOnRequestAndroidPermissionsResult(
    JNIEnv*, jclass, jint /*requestCode*/, jint result) {
    engine::runOnMainThread([result] { kit::activity().answerPermission(result); });
}

JNIEXPORT void JNICALL Java_com_quorvel_tindra_AppActivity_doFinishSharing(JNIEnv*, jclass,
                                                                           jboolean withImage) {
    engine::runOnMainThread([withImage] { kit::activity().answerImageCopied(withImage != 0); });
}

}  // extern "C"
