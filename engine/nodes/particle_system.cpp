// ParticleSystem: loading, emission, motion and drawing of particles.
#include "engine/nodes/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/nodes/frame_lookup.h"
#include "engine/plist/plist_parser.h"

namespace engine {

namespace {

// Runs a particle effect frame by frame. Loading fills the settings and the texture and sets
// valid_, then resetSystem starts emission; after a failed load valid_ stays false, so a reset
// leaves the system idle. Each update emits, checks the duration, moves and retires particles, and
// last removes the system from its parent if it is done; draw only reads the result. Updates are
// scheduled from onEnter to onExit, so the effect stands still while off the scene.
constexpr float kDegrees = 3.14159265358979f / 180;

Color4F clampColor(Color4F c) {
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
}

// Node space of one particle: centred on it, turned clockwise, scaled to its size.
AffineTransform particleTransform(Vec2 at, float degrees, float scale, Size picture) {
    // The angle is negated because a positive one turns clockwise: at 90 degrees the sine is
    // -scale, so the picture's x axis points down.
    float cosine = std::cos(-degrees * kDegrees) * scale;
    float sine = std::sin(-degrees * kDegrees) * scale;
    Vec2 half{picture.width / 2, picture.height / 2};
    return {cosine,
            sine,
            -sine,
            cosine,
            at.x - (cosine * half.x - sine * half.y),
            at.y - (sine * half.x + cosine * half.y)};
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createAutoreleasedWith<ParticleSystem>(
        [&](ParticleSystem& system) { return system.initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    return createAutoreleasedWith<ParticleSystem>(
        [&](ParticleSystem& system) { return system.initWithConfig(config); });
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    // Only this path seeds from a name; a system made from a config keeps the generator's default
    // seed of 0 until setRandomSeed is called.
    random_.seed(ParticleRandom::seedFor(plistFile));
    std::optional<PlistValue> root = loadPlistFile(plistFile);  // logs a missing or bad file
    if (!root) return true;
    if (!root->isDict()) {
        log("particles: '%s' does not hold a dictionary", plistFile.c_str());
        return true;
    }
    return initWithConfig(particleConfigFromPlist(*root));
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    config_ = config;
    texture_ = findFrameOrImage(config.texture);
    particles_.reserve(static_cast<size_t>(config.maxParticles));
    valid_ = true;
    resetSystem();
    return true;
}

// The generator is not seeded again, so a second run goes on with the sequence and differs from
// the first. For an exact replay, call setRandomSeed as well.
void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = valid_;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    if (active_ && config_.emissionRate > 0) {
        float interval = 1.0f / config_.emissionRate;
        // emitCounter_ is the time not yet turned into particles. At 10 per second the interval is
        // 0.1, so a frame of 0.25 emits two and carries 0.05 over. No time is added while the
        // system is full, so a long wait at the ceiling does not build up into a burst.
        if (particles_.size() < static_cast<size_t>(config_.maxParticles)) emitCounter_ += dt;
        while (particles_.size() < static_cast<size_t>(config_.maxParticles) &&
               emitCounter_ > interval) {
            emit();
            emitCounter_ -= interval;
        }
    }
    if (active_) {
        // Counted after emission, so a duration shorter than one frame still emits for that whole
        // frame.
        elapsed_ += dt;
        if (config_.duration != ParticleConfig::kEmitForever && elapsed_ >= config_.duration)
            stopSystem();
    }
    advanceParticles(dt);
    finishIfDone();
}

void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    // Each call takes one number from the generator, even when the variance is 0. The order of the
    // calls below therefore decides what a seed looks like, and adding or moving one changes the
    // effects.
    auto vary = [this](float base, float variance) {
        return base + variance * random_.minusOneToOne();
    };
    auto varyColor = [&](Color4F base, Color4F variance) {
        return clampColor({vary(base.r, variance.r), vary(base.g, variance.g),
                           vary(base.b, variance.b), vary(base.a, variance.a)});
    };
    Particle p{};
    p.lifeLeft = std::max(0.0f, vary(c.life, c.lifeVariance));
    // A life of 0 would divide by zero in the steps below; such a particle is retired by
    // advanceParticles within the same update.
    float divisor = p.lifeLeft > 0 ? p.lifeLeft : 1;
    p.position = {vary(0, c.positionVariance.x), vary(0, c.positionVariance.y)};
    float angle = vary(c.angle, c.angleVariance) * kDegrees;
    float speed = vary(c.speed, c.speedVariance);
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.color = varyColor(c.startColor, c.startColorVariance);
    Color4F end = varyColor(c.endColor, c.endColorVariance);
    // Change per second that reaches the end colour as the life runs out: alpha from 1 to 0 over 2
    // seconds is -0.5.
    p.colorStep = {(end.r - p.color.r) / divisor, (end.g - p.color.g) / divisor,
                   (end.b - p.color.b) / divisor, (end.a - p.color.a) / divisor};
    p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    if (c.endSize != ParticleConfig::kKeepStartSize) {
        float endSize = std::max(0.0f, vary(c.endSize, c.endSizeVariance));
        p.sizeStep = (endSize - p.size) / divisor;
    }
    p.rotation = c.startSpin;
    p.rotationStep = (c.endSpin - c.startSpin) / divisor;
    particles_.push_back(p);
}

void ParticleSystem::advanceParticles(float dt) {
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.lifeLeft -= dt;
        if (p.lifeLeft <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but changes the
            // drawing order. The index stays put so that the moved particle gets its own step in
            // this frame.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += config_.gravity * dt;
        p.position += p.velocity * dt;
        p.color = clampColor({p.color.r + p.colorStep.r * dt, p.color.g + p.colorStep.g * dt,
                              p.color.b + p.colorStep.b * dt, p.color.a + p.colorStep.a * dt});
        p.size = std::max(0.0f, p.size + p.sizeStep * dt);
        p.rotation += p.rotationStep * dt;
        ++i;
    }
}

void ParticleSystem::finishIfDone() {
    // A system whose file failed to load already counts as finished, so with auto-remove on it
    // leaves its parent at its first update.
    if (!autoRemoveOnFinish_ || !isFinished() || !getParent()) return;
    // Kept alive to the end of the frame: the scheduler is still inside this update.
    retain();
    removeFromParent();
    autorelease();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!texture_ || particles_.empty()) return;
    Size picture = texture_->getOriginalSize();
    float longer = std::max(picture.width, picture.height);
    if (longer <= 0) return;
    Color3B tint = getDisplayedColor();
    float opacity = getDisplayedOpacity() / 255.0f;
    BlendMode blend = config_.additive ? BlendMode::Additive : BlendMode::Normal;
    for (const Particle& p : particles_) {
        // The node's displayed colour and opacity multiply the particle's own, so a particle alpha
        // of 0.5 under half opacity draws at about 0.25.
        Color4B color = Color4F{p.color.r * tint.r / 255, p.color.g * tint.g / 255,
                                p.color.b * tint.b / 255, p.color.a * opacity}
                            .toColor4B();
        if (color.a == 0 || p.size <= 0) continue;
        // Dividing by the longer side makes that side p.size long and keeps the proportions: size
        // 32 with a 64 by 48 picture scales by 0.5 and draws 32 by 24.
        AffineTransform at =
            transform * particleTransform(p.position, p.rotation, p.size / longer, picture);
        texture_->draw(renderer, at, color, false, blend);
    }
}

}  // namespace engine
