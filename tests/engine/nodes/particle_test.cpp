// Particle systems: reading `.plist` files, emission over the duration, the end of a burst
// and auto-removal, the system's own generator, and bad files.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/media/sprite_frame_cache.h"
#include "engine/nodes/particle_system.h"
#include "node_test.h"

namespace engine {
namespace {

class ParticleTest : public NodeTest {
protected:
    ParticleSystem* burst() {
        useEggAtlas();  // holds the frame "spark.png"
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("anim/egg_parts.plist");
        useFixture("burst.plist");
        return ParticleSystem::create("burst.plist");
    }
};

TEST_F(ParticleTest, ReadsTheFileAndItsDefaults) {
    ParticleSystem* system = burst();
    const ParticleConfig& c = system->getConfig();
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.duration, 0.1f);
    EXPECT_FLOAT_EQ(c.emissionRate, 400);
    EXPECT_FLOAT_EQ(c.life, 0.5f);
    EXPECT_FLOAT_EQ(c.speedVariance, 100);
    EXPECT_FLOAT_EQ(c.gravity.y, -400);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.8f);
    EXPECT_FLOAT_EQ(c.endColor.a, 0);
    EXPECT_FLOAT_EQ(c.endSize, 4);
    EXPECT_FLOAT_EQ(c.endSpin, 180);
    ASSERT_NE(system->getTextureFrame(), nullptr);
    EXPECT_EQ(system->getTextureFrame()->getOriginalSize(), Size(16, 16));

    useFixture("defaults.plist");  // only maxParticles 50 and life 2
    const ParticleConfig& d = ParticleSystem::create("defaults.plist")->getConfig();
    EXPECT_FLOAT_EQ(d.emissionRate, 25);  // maxParticles / life
    EXPECT_FLOAT_EQ(d.duration, -1);
    EXPECT_FLOAT_EQ(d.speed, 100);
    EXPECT_FLOAT_EQ(d.angle, 90);
    EXPECT_FLOAT_EQ(d.startSize, 32);
    EXPECT_FLOAT_EQ(d.endSize, -1);
    EXPECT_EQ(d.endColor, (Color4F{1, 1, 1, 0}));
    EXPECT_FALSE(d.additive);
    EXPECT_TRUE(assets.logLines().empty());
}

TEST_F(ParticleTest, ABurstEmitsForItsDurationThenFinishesAndRemovesItself) {
    ParticleSystem* system = burst();
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    EXPECT_TRUE(system->isActive());
    driver.runFrames(3);
    EXPECT_GT(system->getParticleCount(), 10u);  // 400 a second for 3/60 s
    driver.runSeconds(0.1f);
    EXPECT_FALSE(system->isActive());
    size_t emitted = system->getParticleCount();
    EXPECT_LE(emitted, 40u);
    driver.runSeconds(0.2f);
    EXPECT_FALSE(system->isFinished()) << "the longest lives are 0.7 s";
    EXPECT_LE(system->getParticleCount(), emitted);
    driver.runSeconds(0.6f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, AStoppedSystemWaitsForItsReset) {
    ParticleSystem* system = burst();
    system->stopSystem();
    system->setAutoRemoveOnFinish(false);
    scene->addChild(system);
    driver.runSeconds(0.5f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    system->setVisible(false);  // hidden systems still emit
    system->resetSystem();
    driver.runFrames(2);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleTest, ParticlesFollowSpeedGravityAndLife) {
    ParticleConfig config;
    config.maxParticles = 1;
    config.emissionRate = 1000;
    config.life = 1;
    config.speed = 100;
    config.angle = 0;  // to the right
    config.gravity = {0, -50};
    config.startSize = 10;
    config.endSize = 30;
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    system->update(0.01f);  // emits one, then moves it 0.01 s
    ASSERT_EQ(system->getParticleCount(), 1u);
    for (int i = 0; i < 49; ++i)
        system->update(0.01f);
    const ParticleSystem::Particle& p = system->particles()[0];
    EXPECT_NEAR(p.position.x, 50, 0.01);
    EXPECT_NEAR(p.velocity.y, -25, 0.01);
    EXPECT_NEAR(p.size, 20, 0.01);
    EXPECT_NEAR(p.lifeLeft, 0.5, 1e-4);
    EXPECT_NEAR(p.color.a, 0.5, 1e-4);  // white to transparent white
}

TEST_F(ParticleTest, DrawsFromItsOwnGeneratorOnly) {
    random::seed(7);
    std::mt19937 expected = random::generator();
    ParticleSystem* first = burst();
    ParticleSystem* second = ParticleSystem::create("burst.plist");
    for (int i = 0; i < 10; ++i) {
        first->update(1 / 60.0f);
        second->update(1 / 60.0f);
    }
    EXPECT_TRUE(random::generator() == expected) << "the shared generator was used";
    ASSERT_EQ(first->getParticleCount(), second->getParticleCount());
    for (size_t i = 0; i < first->getParticleCount(); ++i)
        EXPECT_EQ(first->particles()[i].position, second->particles()[i].position);
    second->setRandomSeed(99);
    second->resetSystem();
    first->resetSystem();
    first->update(0.05f);
    second->update(0.05f);
    EXPECT_NE(first->particles()[0].velocity, second->particles()[0].velocity);
}

TEST_F(ParticleTest, AnAbsurdParticleCountIsHeldToTheCeiling) {
    assets.write("flood.plist",
                 "<plist><dict><key>maxParticles</key><integer>2147483647</integer>"
                 "<key>emissionRate</key><real>1e9</real></dict></plist>");
    ParticleSystem* system = ParticleSystem::create("flood.plist");
    EXPECT_EQ(system->getConfig().maxParticles, ParticleConfig::kMostParticles);
    scene->addChild(system);
    driver.runFrames(2);
    EXPECT_EQ(system->getParticleCount(), size_t(ParticleConfig::kMostParticles));
}

TEST_F(ParticleTest, ABadFileGivesASystemThatNeverEmits) {
    assets.write("not_a_dict.plist", "<plist><array><integer>1</integer></array></plist>");
    assets.write("broken.plist", "<plist><dict><key>life</key>");
    for (const char* file : {"missing.plist", "not_a_dict.plist", "broken.plist"}) {
        assets.clearLog();
        ParticleSystem* system = ParticleSystem::create(file);
        scene->addChild(system);
        system->resetSystem();
        driver.runFrames(5);
        EXPECT_FALSE(system->isActive()) << file;
        EXPECT_EQ(system->getParticleCount(), 0u) << file;
        ASSERT_EQ(assets.logLines().size(), 1u) << file;
        EXPECT_NE(assets.logLines()[0].find(file), std::string::npos) << assets.logLines()[0];
    }
}

}  // namespace
}  // namespace engine
