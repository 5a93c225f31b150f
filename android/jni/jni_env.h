// The engine's JNI utilities: the Java VM the library was loaded into, the calling thread's
// environment (attached on first use, detached when the thread ends), classes resolved once
// and kept, static methods looked up on them, local references owned, and pending Java
// exceptions cleared after every call so that a throwing method never poisons the native
// side.
#pragma once

#include <jni.h>

#include <optional>
#include <string>

namespace engine::jni {

// JNI_OnLoad keeps the VM here.
void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();

// The calling thread's environment, attaching the thread when it is not yet; null when no VM
// is known or the thread cannot be attached (one log line).
JNIEnv* getEnv();

// Clears a pending exception, logging it with `during` (e.g. "AppActivity.logEvent"); true
// when one was pending.
bool clearException(JNIEnv* env, const std::string& during);

// A local reference, deleted when the owner goes.
template <class T>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(other.ref_) {
        other.ref_ = nullptr;
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef& operator=(LocalRef&&) = delete;

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    T ref_;
};

// A global reference to the class named in JNI form ("com/quorvel/tindra/AppActivity"),
// resolved on first use and kept for the life of the process; null when there is no such
// class (logged once per name).
jclass findClass(JNIEnv* env, const char* className);

// A static method of a Java class, found on the calling thread.
struct StaticMethod {
    JNIEnv* env;
    jclass cls;
    jmethodID id;
    const char* className;
    const char* name;

    // "AppActivity.logEvent", for the log.
    std::string description() const;
};

// The static method, or nothing when the VM, the class or a method of that name and
// signature is missing (logged once per method; no exception is left pending).
std::optional<StaticMethod> findStaticMethod(const char* className, const char* name,
                                             const char* signature);

}  // namespace engine::jni
