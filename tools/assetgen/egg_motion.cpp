// Key frames of the idle animations.
#include "tools/assetgen/egg_motion.h"

namespace assetgen {

namespace {

// Builds the key frames of the three idle animations. Small helpers start from a neutral key and
// change only what a pose needs; blink, bounce and look combine these keys into tracks named after
// the bones that buildEgg creates. Key offsets count y upwards, unlike the egg drawings, so a
// positive y lifts. Frames start at 0, which is why each closing event sits at the duration minus
// one.
BoneKey at(int frame) {
    BoneKey k;
    k.frame = frame;
    return k;
}
BoneKey moveTo(int frame, float x, float y) {
    BoneKey k = at(frame);
    k.x = x;
    k.y = y;
    return k;
}
BoneKey squash(int frame, float sx, float sy, float y = 0) {
    BoneKey k = moveTo(frame, 0, y);
    k.scaleX = sx;
    k.scaleY = sy;
    return k;
}
BoneKey turn(int frame, float degrees) {
    BoneKey k = at(frame);
    k.rotation = degrees;
    return k;
}
BoneKey shown(int frame, bool visible) {  // an opacity switch, held until the next key
    BoneKey k = at(frame);
    k.opacity = visible ? 255 : 0;
    k.tween = false;
    return k;
}

// Closed lids at each listed frame, for three frames.
std::vector<BoneKey> blinks(std::initializer_list<int> frames) {
    // The track starts hidden. Listed frames must be above 0, ascending and more than 3 apart to
    // keep the keys in order: 18 and 25 close the lids for 18 to 20 and 25 to 27.
    std::vector<BoneKey> keys{shown(0, false)};
    for (int f : frames) {
        keys.push_back(shown(f, true));
        keys.push_back(shown(f + 3, false));
    }
    return keys;
}

std::string sound(int n) {
    return "snd" + std::to_string(n);
}

Animation blink(const EggDesign& d) {
    Animation a{"blink", 60};
    a.track("body") = {squash(0, 1, 1), squash(30, 1.015f, 0.985f), squash(59, 1, 1)};
    if (d.doubleBlink) {
        a.track("lids") = blinks({18, 25});
    } else {
        a.track("lids") = blinks({22});
    }
    a.track("pupils") = {moveTo(0, 0, 0)};
    // The sound falls on the first closing of the lids, frame 18 for a double blink and 22 for a
    // single one.
    a.events = {{22 - (d.doubleBlink ? 4 : 0), sound(d.blinkSound)}, {59, "end1"}};
    return a;
}

// A small hop: the egg stays close to its hit box, which does not move with it.
Animation bounce(const EggDesign& d) {
    Animation a{"bounce", 40};
    // Width and height change in opposite directions, so the egg seems to keep its volume: it
    // crouches at 5, peaks 34 points up at 17 and lands flattened at 29.
    a.track("body") = {squash(0, 1, 1),
                       squash(5, 1.12f, 0.86f),
                       squash(10, 0.9f, 1.12f, 20),
                       squash(17, 1, 1, 34),
                       squash(24, 0.95f, 1.06f, 16),
                       squash(29, 1.14f, 0.86f),
                       squash(34, 0.97f, 1.04f),
                       squash(39, 1, 1)};
    // Smallest and faintest at frame 17, the top of the hop; move it together with the body's
    // peak.
    BoneKey small = squash(17, 0.62f, 0.62f);
    small.opacity = 150;
    a.track("shadow") = {squash(0, 1, 1), squash(5, 1.1f, 1.1f), small, squash(29, 1.1f, 1.1f),
                         squash(39, 1, 1)};
    a.track("lids") = blinks({29});
    a.track("pupils") = {moveTo(0, 0, 0), moveTo(10, 0, d.eyes.look * 0.6f), moveTo(24, 0, 0)};
    if (!d.wiggle.empty())
        a.track(d.wiggle) = {turn(0, 0),   turn(8, -10), turn(17, 8),
                             turn(28, -6), turn(34, 4),  turn(39, 0)};
    a.events = {{5, sound(d.bounceSound)}, {39, "end2"}};
    return a;
}

Animation look(const EggDesign& d) {
    Animation a{"look", 72};
    float r = d.eyes.look;
    // Pupils and body share key frames up to 58, so the gaze and the tilt turn, hold and return
    // together. The blink at 62 waits until both are back at rest.
    a.track("pupils") = {moveTo(0, 0, 0),         moveTo(8, -r, 0),        moveTo(24, -r, 0),
                         moveTo(32, r, r * 0.3f), moveTo(48, r, r * 0.3f), moveTo(58, 0, 0)};
    a.track("body") = {turn(0, 0),  turn(8, -3), turn(24, -3),
                       turn(32, 3), turn(48, 3), turn(58, 0)};
    a.track("lids") = blinks({62});
    a.events = {{32, sound(d.lookSound)}, {71, "end3"}};
    return a;
}

}  // namespace

void addIdleAnimations(ArmatureArt& art, const EggDesign& design) {
    art.animations = {blink(design), bounce(design), look(design)};
    // Runs after all three are built, so a design can replace whole tracks or events.
    if (design.tweak)
        for (int i = 0; i < 3; ++i)
            design.tweak(art.animations[i], i);
}

}  // namespace assetgen
