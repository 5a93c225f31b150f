// The scene fixture: every test gets its own writable folder and fresh singletons.
#include "tests/scene/scene_fixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/core/user_default.h"
#include "engine/media/sprite.h"
#include "engine/media/sprite_frame_cache.h"
#include "engine/net/http_client.h"
#include "engine/nodes/armature_data_manager.h"
#include "items/items_manager.h"
#include "services/gift_manager.h"
#include "services/new_games_manager.h"
#include "services/online_settings.h"
#include "storage/fs.h"
#include "storage/stringss.h"
#include "storage/user_data.h"

namespace {
constexpr const char* kSeed = "20240607";

void forgetOnlineState() {
    engine::network::HttpClient::destroyInstance();
    GiftManager::resetInstance();
    NewGamesManager::resetInstance();
}
}  // namespace

bool showsFrame(const engine::Node* node, const std::string& frame) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->getSpriteFrame() ==
                         engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
}

void SceneFixture::SetUp() {
    std::string pattern = std::filesystem::temp_directory_path() / "tindra-scene-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    writable = pattern + "/";
    engine::settings::clearOverrides();
    engine::settings::set(engine::settings::kAssetsDir, TINDRA_ASSETS);
    engine::settings::set(engine::settings::kWritableDir, writable);
    engine::settings::set(engine::settings::kSeed, kSeed);
    engine::settings::set(engine::settings::kLanguage, "en");
    setOnlineServicesOffline();  // unless a test serves them
    forgetOnlineState();
    engine::FileUtils::resetInstance();
    engine::UserDefault::resetInstance();
    UserData::resetInstance();
    Stringss::resetInstance();
    engine::random::seedFromSettings();
    HelloWorld::alertOpen = false;
    kit = &kit::RecordingKit::install();
    activity = &kit::RecordingActivity::install();
    auto silent = std::make_unique<engine::SilentAudioEngine>();
    audio = silent.get();
    engine::AudioEngine::setInstance(std::move(silent));
}

void SceneFixture::TearDown() {
    driver.reset();  // the scene leaves the screen while its singletons still exist
    app.reset();
    forgetOnlineState();
    UserData::resetInstance();
    engine::AudioEngine::setInstance(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(writable, ignored);
    engine::settings::clearOverrides();
}

void SceneFixture::saveFloat(const char* key, float value) {
    UserData::getInstance()->set_float(value, key);
    UserData::getInstance()->serialize();
}

void SceneFixture::saveInt(const char* key, int value) {
    UserData::getInstance()->set_int(value, key);
    UserData::getInstance()->serialize();
}

void SceneFixture::saveBool(const char* key, bool value) {
    UserData::getInstance()->set_bool(value, key);
    UserData::getInstance()->serialize();
}

void SceneFixture::saveString(const char* key, const char* value) {
    UserData::getInstance()->set_string(value, key);
    UserData::getInstance()->serialize();
}

HelloWorld& SceneFixture::launch(engine::Size frame, float dt) {
    *ItemsManager::getInstance() = ItemsManager();  // owned eggs as this test saved them
    driver = std::make_unique<engine::testing::HeadlessDriver>(frame, dt);
    app = std::make_unique<GameApp>();
    EXPECT_TRUE(driver->launch());
    return scene();
}

HelloWorld& SceneFixture::relaunch() {
    engine::Size frame = engine::Director::getInstance()->getOpenGLView()->getFrameSize();
    float dt = driver->dt();
    driver.reset();  // before the next one: it resets the director it shares
    app.reset();
    UserData::resetInstance();
    return launch(frame, dt);
}

HelloWorld& SceneFixture::scene() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running) {
        for (engine::Node* child : running->getChildren()) {
            if (auto* layer = dynamic_cast<HelloWorld*>(child)) return *layer;
        }
    }
    ADD_FAILURE() << "no HelloWorld is running";
    throw std::runtime_error("no scene");
}

void SceneFixture::frames(int count) {
    driver->runFrames(count);
}

bool SceneFixture::framesUntil(const std::function<bool()>& done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void SceneFixture::press(engine::Vec2 at, int id) {
    if (id == 1) finger = at;
    driver->touchBegan(id, at);
}

void SceneFixture::move(engine::Vec2 to, int id) {
    if (id == 1) finger = to;
    driver->touchMoved(id, to);
}

void SceneFixture::lift(engine::Vec2 at, int id) {
    driver->touchEnded(id, at);
}

void SceneFixture::tap(engine::Vec2 at, int id) {
    driver->tap(id, at);
}

void SceneFixture::tapNode(const engine::Node* node, int id) {
    engine::Size size = node->getContentSize();
    tap(node->convertToWorldSpace({size.width / 2, size.height / 2}), id);
}

void SceneFixture::startRound() {
    press(scene().egg->getPosition());
    frames(1);
}

void SceneFixture::followEgg(int count) {
    for (int i = 0; i < count; ++i) {
        move(scene().egg->getPosition());
        frames(1);
    }
}

void SceneFixture::runUntilExploded(int limit) {
    for (int i = 0; i < limit && !scene().exploded; ++i)
        frames(1);
}

std::string SceneFixture::savedText() const {
    std::string path = writable + "userdata";
    size_t size = 0;
    unsigned char* bytes = FS::getXmlFileAsText(path.c_str(), &size);
    std::string text = bytes ? std::string(reinterpret_cast<char*>(bytes), size) : "";
    std::free(bytes);
    return text;
}
