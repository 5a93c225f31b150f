// Particle looks and their property-list text.
#include "tools/assetgen/particles.h"

#include "tools/assetgen/plist.h"

namespace assetgen {

// Describes particle bursts as ParticleLook values and turns such a value into property-list text.
// The burst functions set only the fields that differ from the defaults of ParticleLook, and
// particleText writes the fields out under fixed keys. Egg bursts take their colours mostly from
// the egg's own shell, while the coin, freeze and magnet bursts have fixed ones. End colours have
// zero alpha, so particles fade out instead of vanishing suddenly.
static std::string colour(Rgba c) {
    return colorText(c.r, c.g, c.b, c.a);
}

std::string particleText(const ParticleLook& l) {
    Plist p;
    p.string("texture", l.texture);
    p.integer("maxParticles", l.maxParticles);
    p.real("duration", l.duration);
    // Spreads the full particle count over the duration: 18 particles in 0.1 s make 180 per
    // second. The lower limit of 0.01 prevents a division by zero when the duration is 0.
    p.real("emissionRate", l.maxParticles / std::max(l.duration, 0.01f));
    p.real("life", l.life);
    p.real("lifeVariance", l.lifeVariance);
    p.real("speed", l.speed);
    p.real("speedVariance", l.speedVariance);
    p.real("angle", l.angle);
    p.real("angleVariance", l.angleVariance);
    p.real("gravityX", l.gravityX);
    p.real("gravityY", l.gravityY);
    p.real("positionVarianceX", l.spreadX);
    p.real("positionVarianceY", l.spreadY);
    p.string("startColor", colour(l.start));
    p.string("startColorVariance", colour(l.startVariance));
    p.string("endColor", colour(l.end));
    p.string("endColorVariance", colour(l.endVariance));
    p.real("startSize", l.startSize);
    p.real("startSizeVariance", l.startSizeVariance);
    p.real("endSize", l.endSize);
    p.real("endSizeVariance", l.endSizeVariance);
    p.real("startSpin", l.startSpin);
    p.real("endSpin", l.endSpin);
    p.boolean("additive", l.additive);
    return p.text();
}

// The number selects one of four looks, and anything other than 0, 1 or 2 gives the puff. Cases
// that set no texture keep the default one.
ParticleLook eggBurst(int i, Rgba light, Rgba base, Rgba dark) {
    ParticleLook l;
    switch (i) {
        case 0:  // shell shards thrown up, falling back
            l.texture = "particle_shard.png";
            l.maxParticles = 36;
            l.life = 1.3f;
            l.speed = 320;
            l.speedVariance = 110;
            l.angleVariance = 55;
            // Gravity pulls against the throw. A shard going straight up at 320 stops after 320 /
            // 420, about 0.76 s, which leaves roughly half a second of its 1.3 s life for falling.
            l.gravityY = -420;
            l.start = base;
            // The spread covers red, green and blue only; alpha stays at 0 so shards do not differ
            // in opacity at the start.
            l.startVariance = {0.08f, 0.08f, 0.08f, 0};
            l.end = withAlpha(dark, 0);
            l.startSize = 26;
            l.startSizeVariance = 10;
            l.endSize = 16;
            l.startSpin = 0;
            l.endSpin = 540;
            break;
        case 1:  // a fountain of light drops
            l.maxParticles = 44;
            l.life = 1.0f;
            l.speed = 240;
            l.speedVariance = 90;
            l.angleVariance = 35;
            l.gravityY = -300;
            l.start = light;
            l.end = withAlpha(base, 0);
            l.startSize = 20;
            l.startSizeVariance = 8;
            l.endSize = 6;
            break;
        case 2:  // sparkling stars
            l.texture = "particle_star.png";
            l.maxParticles = 24;
            l.life = 0.9f;
            l.speed = 200;
            l.speedVariance = 80;
            l.angleVariance = 80;
            l.start = hex(0xfff2a8);
            l.end = withAlpha(light, 0);
            l.startSize = 22;
            l.endSize = 4;
            l.endSpin = 360;
            l.additive = true;
            break;
        default:  // a soft puff
            l.maxParticles = 16;
            l.life = 0.8f;
            l.speed = 70;
            l.speedVariance = 30;
            // Starts paler than the shell and slightly see-through, then grows from about 40 to 90
            // while it fades.
            l.start = withAlpha(lighter(light, 0.4f), 0.8f);
            l.end = withAlpha(light, 0);
            l.startSize = 40;
            l.startSizeVariance = 12;
            l.endSize = 90;
            l.spreadX = 30;
            break;
    }
    return l;
}

// All 18 stars are released within 0.1 s, and the longest life is 0.55 + 0.15 s, so the burst is
// over after about 0.8 s.
ParticleLook coinBurst() {
    ParticleLook l;
    l.texture = "particle_star.png";
    l.maxParticles = 18;
    l.duration = 0.1f;
    l.life = 0.55f;
    l.lifeVariance = 0.15f;
    l.speed = 170;
    l.start = hex(0xffe066);
    l.end = withAlpha(hex(0xffa21a), 0);
    l.startSize = 20;
    l.endSize = 4;
    l.endSpin = 270;
    l.additive = true;
    return l;
}

ParticleLook freezeBurst() {
    ParticleLook l;
    l.texture = "particle_flake.png";
    l.maxParticles = 20;
    l.duration = 0.1f;
    l.life = 0.8f;
    l.speed = 130;
    l.start = hex(0xe6fbff);
    // Only green varies, by 0.05, which keeps the flakes close to one icy tint.
    l.startVariance = {0, 0.05f, 0, 0};
    l.end = withAlpha(hex(0x4fb8f0), 0);
    l.startSize = 22;
    l.endSize = 10;
    l.endSpin = 180;
    return l;
}

ParticleLook magnetBurst() {
    ParticleLook l;
    l.maxParticles = 24;
    l.duration = 0.1f;
    l.life = 0.6f;
    l.speed = 180;
    l.start = hex(0xff5d6e);
    // Green and blue vary twice as much as red, so the particles differ in tint while staying
    // reddish.
    l.startVariance = {0.1f, 0.2f, 0.2f, 0};
    l.end = withAlpha(hex(0xe8ecf5), 0);
    l.startSize = 16;
    l.endSize = 4;
    l.additive = true;
    return l;
}

}  // namespace assetgen
