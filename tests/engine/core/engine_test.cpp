// The engine test fixture.
#include "engine_test.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/assertion.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/user_default.h"

namespace engine::test {

std::string makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tindra-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return "";
    return pattern + "/";
}

EngineTest::EngineTest() : folder_(makeTemporaryFolder()), driver_({1080, 1920}, 1.0f / 60) {
    settings::set(settings::kWritableDir, folder_ + "writable/");
    settings::set(settings::kAssetsDir, folder_ + "assets/");
    FileUtils::resetInstance();
    UserDefault::resetInstance();
    setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    setAssertionHandler([this](const std::string& message) { misuseReports_.push_back(message); });
}

EngineTest::~EngineTest() {
    Director::resetInstance();
    AutoreleasePool::current().clear();
    UserDefault::resetInstance();
    FileUtils::resetInstance();
    settings::clearOverrides();
    setLogSink(nullptr);
    setAssertionHandler(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

Scene* EngineTest::runNewScene() {
    Scene* scene = Scene::create();
    if (director().getRunningScene()) {
        director().replaceScene(scene);
        driver_.runFrames(1);
    } else {
        director().runWithScene(scene);
    }
    return scene;
}

int EngineTest::logLinesContaining(const std::string& text) const {
    return static_cast<int>(std::count_if(logLines_.begin(), logLines_.end(), [&](auto& line) {
        return line.find(text) != std::string::npos;
    }));
}

}  // namespace engine::test
