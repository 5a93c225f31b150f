// The VM, attached threads, the class cache and exception clearing.
#include "android/jni/jni_env.h"

#include <atomic>
#include <mutex>
#include <set>
#include <unordered_map>

#include "android/jni/jni_strings.h"
#include "engine/core/log.h"

namespace engine::jni {

namespace {
std::atomic<JavaVM*> theVM{nullptr};

// Detaches a thread this code attached, when the thread ends; the VM refuses to let an
// attached thread end without it.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

struct Lookups {
    std::mutex lock;
    std::unordered_map<std::string, jclass> classes;  // global references
    std::set<std::string> reported;                   // what was missing, logged once
};

Lookups& lookups() {
    static Lookups instance;
    return instance;
}

void reportMissingOnce(const std::string& what) {
    Lookups& l = lookups();
    std::lock_guard<std::mutex> hold(l.lock);
    if (l.reported.insert(what).second)
        engine::log("jni: %s is missing; calls to it do nothing", what.c_str());
}

// "com/quorvel/tindra/AppActivity" -> "AppActivity"
std::string shortName(const char* className) {
    std::string name = className;
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The exception's own description, from its toString().
std::string describe(JNIEnv* env, jthrowable thrown) {
    LocalRef<jclass> type(env, env->GetObjectClass(thrown));
    jmethodID toString = env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;");
    if (!toString) {
        env->ExceptionClear();
        return "an exception";
    }
    LocalRef<jstring> text(env, jstring(env->CallObjectMethod(thrown, toString)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "an exception";
    }
    return fromJavaString(env, text.get());
}
}  // namespace

void setJavaVM(JavaVM* vm) {
    theVM = vm;
}

JavaVM* getJavaVM() {
    return theVM;
}

JNIEnv* getEnv() {
    JavaVM* vm = theVM;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state == JNI_EDETACHED &&
        vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        attachedThread.vm = vm;
        return env;
    }
    engine::log("jni: this thread cannot be attached to the Java VM (%d)", int(state));
    return nullptr;
}

bool clearException(JNIEnv* env, const std::string& during) {
    if (!env->ExceptionCheck()) return false;
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    engine::log("jni: %s threw %s", during.c_str(), describe(env, thrown.get()).c_str());
    return true;
}

jclass findClass(JNIEnv* env, const char* className) {
    Lookups& l = lookups();
    {
        std::lock_guard<std::mutex> hold(l.lock);
        auto found = l.classes.find(className);
        if (found != l.classes.end()) return found->second;
    }
    LocalRef<jclass> local(env, env->FindClass(className));
    if (!local) {
        env->ExceptionClear();  // NoClassDefFoundError
        reportMissingOnce(std::string("the class ") + className);
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local.get()));
    std::lock_guard<std::mutex> hold(l.lock);
    auto [kept, added] = l.classes.emplace(className, global);
    if (!added) env->DeleteGlobalRef(global);  // another thread was first
    return kept->second;
}

std::optional<StaticMethod> findStaticMethod(const char* className, const char* name,
                                             const char* signature) {
    JNIEnv* env = getEnv();
    if (!env) return std::nullopt;
    jclass cls = findClass(env, className);
    if (!cls) return std::nullopt;
    jmethodID id = env->GetStaticMethodID(cls, name, signature);
    StaticMethod method{env, cls, id, className, name};
    if (!id) {
        env->ExceptionClear();  // NoSuchMethodError
        reportMissingOnce("the method " + method.description() + signature);
        return std::nullopt;
    }
    return method;
}

std::string StaticMethod::description() const {
    return shortName(className) + "." + name;
}

}  // namespace engine::jni
