// Magnet aura bones and animation.
#include "tools/assetgen/magnet_effect.h"

#include "tools/assetgen/egg_kit.h"

namespace assetgen {

// Builds an armature of three bones, a glow and two rings, all centred on the egg and sized from
// its radii, plus one 48-frame animation. Tracks find their bones by name, so the names must
// match.
ArmatureArt magnetEffect() {
    ArmatureArt art;
    art.name = "magnet_effect";
    Rgba red = hex(0xff4d6d), blue = hex(0x4dc3ff);
    art.bones.push_back(
        {"glow",
         "",
         {0, 0},
         0,
         255,
         [red](const Pen& p) {
             p.fill(egg({0, 0}, kEggRx + 40, kEggRy + 40, kEggTaper),
                    radial({0, 0}, kEggRy + 40, withAlpha(red, 0.5f), withAlpha(red, 0)), 8);
         },
         0.5f});
    for (int i = 0; i < 2; ++i)
        art.bones.push_back({"ring" + std::to_string(i),
                             "",
                             {0, 0},
                             1,
                             255,
                             [=](const Pen& p) {
                                 Shape shell = egg({0, 0}, kEggRx + 16, kEggRy + 16, kEggTaper);
                                 // Cutting the shell shrunk by 7 out of the full shell leaves a
                                 // band 7 units wide.
                                 p.fill(subtract(shell, offset(shell, -7)), i ? blue : red, 2);
                             },
                             0.5f});
    Animation a("field", 48);
    auto key = [](int frame, float scale, int opacity) {
        BoneKey k;
        k.frame = frame;
        k.scaleX = k.scaleY = scale;
        k.opacity = opacity;
        return k;
    };
    a.track("glow") = {key(0, 1, 200), key(24, 1.06f, 255), key(47, 1, 200)};
    // The ring is fully transparent from frame 36, so its jump from 1.35 back to 0.9 at the loop
    // is not seen shrinking.
    a.track("ring0") = {key(0, 0.9f, 255), key(36, 1.35f, 0), key(47, 1.35f, 0)};
    // Starts partway through its growth and ends on the same scale and opacity, 1.2 and 120. It
    // resets to 0.9 while invisible, between frames 12 and 24.
    a.track("ring1") = {key(0, 1.2f, 120), key(12, 1.35f, 0), key(24, 0.9f, 0), key(25, 0.9f, 255),
                        key(47, 1.2f, 120)};
    art.animations.push_back(a);
    return art;
}

}  // namespace assetgen
