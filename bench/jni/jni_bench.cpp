// The JNI bridge's cost per call, in a real Java VM (the calling thread attached, the class
// resolved): one call with two texts, an analytics event with three, and the gift reminder
// as the background callback schedules it.
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "android/jni/jni_activity.h"
#include "android/jni/jni_env.h"
#include "bench/support/results.h"
#include "engine/core/settings.h"
#include "services/activity_bridge.h"
#include "storage/stringss.h"

namespace {

void BM_CallWithTwoTexts(benchmark::State& state) {
    kit::JniActivity activity;
    for (auto _ : state)
        activity.showChoice("Achievements", "Leaderboards");
}
BENCHMARK(BM_CallWithTwoTexts);

void BM_AnalyticsEvent(benchmark::State& state) {
    kit::JniActivity activity;
    for (auto _ : state)
        activity.logEvent("Button", "Like", "Pressed");
}
BENCHMARK(BM_AnalyticsEvent);

void BM_GiftReminder(benchmark::State& state) {
    kit::installActivity(std::make_unique<kit::JniActivity>());
    for (auto _ : state)
        scheduleGiftReminder(3 * 3600);
    kit::installActivity(nullptr);
}
BENCHMARK(BM_GiftReminder);

bool startJavaVM() {
    std::string classPath = std::string("-Djava.class.path=") + TINDRA_BENCH_ACTIVITY_JAR;
    std::string libraryPath = std::string("-Djava.library.path=") + TINDRA_NATIVE_LIBRARY_DIR;
    JavaVMOption options[] = {{classPath.data(), nullptr}, {libraryPath.data(), nullptr}};
    JavaVMInitArgs args{JNI_VERSION_1_8, 2, options, JNI_FALSE};
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return false;
    jclass activity = env->FindClass(kit::java::kActivityClass);
    jmethodID warmUp = activity ? env->GetStaticMethodID(activity, "warmUp", "()V") : nullptr;
    if (!warmUp) return false;
    env->CallStaticVoidMethod(activity, warmUp);  // the class loads libtindra.so
    return engine::jni::getJavaVM() == vm;
}

void printReadmeRows(const bench::ResultsReporter& results) {
    const auto* two = results.find("BM_CallWithTwoTexts");
    const auto* event = results.find("BM_AnalyticsEvent");
    const auto* reminder = results.find("BM_GiftReminder");
    if (two && event && reminder)
        bench::readme_row("JNI bridge: one call into a real Java VM",
                          bench::format("%.2f µs with two texts, %.2f µs an analytics event, "
                                        "%.2f µs the gift reminder",
                                        two->ns / 1e3, event->ns / 1e3, reminder->ns / 1e3));
}

}  // namespace

int main(int argc, char** argv) {
    if (!startJavaVM()) {
        std::fprintf(stderr, "bench_jni: the Java VM did not start with libtindra.so\n");
        return 1;
    }
    engine::settings::set(engine::settings::kAssetsDir, TINDRA_ASSETS);
    Stringss::getInstance()->setLanguage("en");
    return bench::run(argc, argv, printReadmeRows);
}
