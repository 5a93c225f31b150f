// The test process's Java VM, made by a gtest environment before the first test.
#include "tests/jni/java_vm.h"

#include <gtest/gtest.h>

#include "android/jni/jni_env.h"
#include "android/jni/jni_strings.h"

namespace jni_testing {

namespace {
constexpr const char* kActivity = "com/quorvel/tindra/AppActivity";
JavaVM* theVM = nullptr;
jclass activityClass = nullptr;

class JavaVmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + TINDRA_TEST_ACTIVITY_JAR;
        std::string libraryPath = std::string("-Djava.library.path=") + TINDRA_NATIVE_LIBRARY_DIR;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>(libraryPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},  // misuse is printed, and fails the test
            {const_cast<char*>("-XX:ErrorFile=/tmp/tindra_hs_err_%p.log"), nullptr},
        };
        JavaVMInitArgs args{JNI_VERSION_1_8, int(std::size(options)), options, JNI_FALSE};
        JNIEnv* made = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&theVM, reinterpret_cast<void**>(&made), &args), JNI_OK);
        jclass local = made->FindClass(kActivity);
        ASSERT_NE(local, nullptr);
        activityClass = static_cast<jclass>(made->NewGlobalRef(local));
        made->DeleteLocalRef(local);
        callActivity("reset");  // initialises the class: it loads libtindra.so
        ASSERT_EQ(engine::jni::getJavaVM(), theVM) << "JNI_OnLoad did not keep the VM";
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

jmethodID method(const char* name, const char* signature) {
    jmethodID id = env()->GetStaticMethodID(activityClass, name, signature);
    EXPECT_NE(id, nullptr) << name << signature;
    return id;
}

void expectNoException(const char* name) {
    if (env()->ExceptionCheck()) {
        env()->ExceptionDescribe();
        env()->ExceptionClear();
        ADD_FAILURE() << "AppActivity." << name << " threw";
    }
}
}  // namespace

JavaVM* vm() {
    return theVM;
}

JNIEnv* env() {
    JNIEnv* e = nullptr;
    theVM->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    return e;
}

void callActivity(const char* name) {
    env()->CallStaticVoidMethod(activityClass, method(name, "()V"));
    expectNoException(name);
}

void callActivity(const char* name, const std::string& text) {
    engine::jni::LocalRef<jstring> javaText = engine::jni::newJavaString(env(), text);
    env()->CallStaticVoidMethod(activityClass, method(name, "(Ljava/lang/String;)V"),
                                javaText.get());
    expectNoException(name);
}

void callActivity(const char* name, int value) {
    env()->CallStaticVoidMethod(activityClass, method(name, "(I)V"), jint(value));
    expectNoException(name);
}

void answerShareRoutine(int permission, bool copied) {
    env()->CallStaticVoidMethod(activityClass, method("answerShareRoutine", "(IZ)V"),
                                jint(permission), jboolean(copied));
    expectNoException("answerShareRoutine");
}

std::vector<std::string> activityCalls() {
    engine::jni::LocalRef<jobjectArray> calls(
        env(), static_cast<jobjectArray>(env()->CallStaticObjectMethod(
                   activityClass, method("calls", "()[Ljava/lang/String;"))));
    expectNoException("calls");
    std::vector<std::string> lines;
    for (jsize i = 0; calls && i < env()->GetArrayLength(calls.get()); ++i) {
        engine::jni::LocalRef<jstring> line(
            env(), static_cast<jstring>(env()->GetObjectArrayElement(calls.get(), i)));
        lines.push_back(engine::jni::fromJavaString(env(), line.get()));
    }
    return lines;
}

std::string stringFromActivity(const char* name) {
    engine::jni::LocalRef<jstring> text(env(),
                                        static_cast<jstring>(env()->CallStaticObjectMethod(
                                            activityClass, method(name, "()Ljava/lang/String;"))));
    expectNoException(name);
    return engine::jni::fromJavaString(env(), text.get());
}

int intFromActivity(const char* name) {
    jint value = env()->CallStaticIntMethod(activityClass, method(name, "()I"));
    expectNoException(name);
    return value;
}

bool exceptionPending() {
    return env()->ExceptionCheck();
}

}  // namespace jni_testing
