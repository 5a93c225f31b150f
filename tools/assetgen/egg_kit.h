// The parts every egg is made of (body, eyes, pupils, lids, mouth, extras), the design
// record that picks them, and the armature built from a design with its three idle
// animations: 0 blink, 1 bounce, 2 look around.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/armature.h"

namespace assetgen {

// Egg space: design points, y down, the egg's centre at (0, 0).
constexpr float kEggRx = 112, kEggRy = 142, kEggTaper = 0.14f;

struct EyeStyle {
    std::vector<Vec2> centres;  // relative to the face origin
    float rx = 24, ry = 29;
    float pupil = 14;
    Rgba iris = kInk;
    float look = 8;  // how far the pupils travel when looking around
    bool lashes = false;
};

// Two eyes `spread` points either side of the face's middle.
inline EyeStyle pairOfEyes(float spread) {
    return {{{-spread, 0}, {spread, 0}}};
}

struct Extra {  // an accessory bone: bow, glasses, comb, horns...
    std::string name;
    Vec2 origin;  // egg space
    int z;
    std::function<void(const Pen&)> draw;
    bool behind = false;  // drawn behind the body
};

struct EggDesign {
    std::string name;
    Rgba light, base, dark;                   // body gradient and rim
    std::function<void(const Pen&)> pattern;  // egg space, clipped to the body
    Vec2 face{0, -10};
    EyeStyle eyes;
    Vec2 mouthAt{0, 48};
    std::function<void(const Pen&)> mouth;  // relative to mouthAt
    std::vector<Extra> extras;
    int blinkSound = 2, bounceSound = 0, lookSound = 1;
    bool doubleBlink = false;
    std::string wiggle;  // an extra that sways in the bounce
    // A last word on the three animations (0, 1, 2), for eggs with their own manners.
    std::function<void(Animation&, int index)> tweak;
};

ArmatureArt buildEgg(const EggDesign& design);

// Part drawings shared by the designs (egg space or relative to the part's origin).
void drawEggBody(const Pen& pen, const EggDesign& d);
void drawCheeks(const Pen& pen, Vec2 face, float spread, Rgba c);
void drawSmile(const Pen& pen, float width, float depth);
void drawOpenSmile(const Pen& pen, float width, float depth);
// A wide grin with two buck teeth.
void drawToothyGrin(const Pen& pen, float width);
void drawBeak(const Pen& pen);
// Filled with `paint` and outlined in ink: the standard look of an accessory.
void inked(const Pen& pen, const Shape& s, Rgba fill, float outline = 4);
void inkedGloss(const Pen& pen, const Shape& s, Rgba fill, float outline = 4);

}  // namespace assetgen
