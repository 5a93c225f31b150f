// The one Java VM of a JNI test process, started before the first test with the test
// activity on its class path and libtindra.so on its library path, and never destroyed (a
// process gets one VM). The test activity loads the library, whose JNI_OnLoad keeps the VM.
// Helpers call the test activity's own static methods directly through JNI.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace jni_testing {

JavaVM* vm();
JNIEnv* env();  // the test thread's

// The test activity's static methods (com.quorvel.tindra.AppActivity).
void callActivity(const char* name);                           // ()V
void callActivity(const char* name, const std::string& text);  // (Ljava/lang/String;)V
void callActivity(const char* name, int value);                // (I)V
void answerShareRoutine(int permission, bool copied);
std::vector<std::string> activityCalls();
std::string stringFromActivity(const char* name);  // ()Ljava/lang/String;, as UTF-8
int intFromActivity(const char* name);             // ()I

// Whether an exception is pending on the test thread (it must never be).
bool exceptionPending();

}  // namespace jni_testing
