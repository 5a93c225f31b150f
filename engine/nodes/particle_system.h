// ParticleSystem: a point emitter read from a particle `.plist` file.
//
// Particles live in the system's own node space around its origin, so they move with the
// node. A system emits from its creation until its duration runs out or `stopSystem`;
// `resetSystem` clears it and emits afresh. With auto-remove on, the system removes itself
// from its parent once emission has ended and its last particle has died. A particle of
// size s draws its texture with the longer side s, tinted by its colour.
//
// Random draws come from the system's own generator, seeded from the file name, so a
// burst looks the same in every run. A missing or malformed file logs one line and gives an
// empty system that never emits.
#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/media/sprite_frame.h"
#include "engine/nodes/particle_config.h"
#include "engine/nodes/particle_random.h"

namespace engine {

class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);

    using Node::init;
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config);

    // Clears the particles and starts emitting from the beginning of the duration.
    void resetSystem();
    // Ends emission; the particles alive go on to the end of their life.
    void stopSystem();
    // Emitting (not stopped, duration not over).
    bool isActive() const { return active_; }
    // Emission has ended and no particle is left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    size_t getParticleCount() const { return particles_.size(); }
    const ParticleConfig& getConfig() const { return config_; }
    float getDuration() const { return config_.duration; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    SpriteFrame* getTextureFrame() const { return texture_.get(); }
    void setRandomSeed(uint64_t seed) { random_.seed(seed); }

    // Advances emission and particles by dt; runs every frame while the system is in the
    // running scene, hidden or not.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    struct Particle {
        Vec2 position, velocity;
        Color4F color, colorStep;  // per second
        float size, sizeStep;
        float rotation, rotationStep;
        float lifeLeft;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void emit();
    void advanceParticles(float dt);
    void finishIfDone();

    ParticleConfig config_;
    RefPtr<SpriteFrame> texture_;
    ParticleRandom random_;
    std::vector<Particle> particles_;
    bool valid_ = false;
    bool active_ = false;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

}  // namespace engine
