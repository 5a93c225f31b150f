// Egg parts and the assembly of an egg armature from its design.
#include "tools/assetgen/egg_kit.h"

#include "tools/assetgen/egg_motion.h"

namespace assetgen {

// Draws the parts of an egg and assembles them into an armature. buildEgg turns a design into
// bones in a fixed scheme of depths, shadow -2, things behind -1, body 0, eyes 1, pupils and mouth
// 2, lids 3, and then adds the idle animations. No part is painted at that point: each bone stores
// a function that draws around the bone's own origin when it is called later. Those functions hold
// copies of the design data they need, since the design passed in may be gone by then.
void inked(const Pen& pen, const Shape& s, Rgba fill, float outline) {
    pen.outlined(s, solid(fill), kInk, outline);
}

// The shading follows the shape's bounding box, from 30% across its top to 60% across its bottom.
// For a box 100 wide and 80 high that runs from (30, 0) to (60, 80), and the white gloss fades out
// halfway, at (45, 40). The gloss is drawn on a slightly shrunken copy to keep it off the ink
// line.
void inkedGloss(const Pen& pen, const Shape& s, Rgba fill, float outline) {
    Box b = s.bounds;
    Vec2 top{b.min.x + b.width() * 0.3f, b.min.y};
    Vec2 bottom{b.min.x + b.width() * 0.6f, b.max.y};
    pen.outlined(s, linear(top, lighter(fill, 0.35f), bottom, darker(fill, 0.15f)), kInk, outline);
    pen.clipped(s).fill(
        offset(s, -outline * 0.6f),
        linear(top, withAlpha(kWhite, 0.45f), bottom * 0.5f + top * 0.5f, withAlpha(kWhite, 0)));
}

static Shape bodyShape() {
    return egg({0, 0}, kEggRx, kEggRy, kEggTaper);
}

void drawEggBody(const Pen& pen, const EggDesign& d) {
    Shape body = bodyShape();
    pen.outlined(body, radial({-kEggRx * 0.35f, -kEggRy * 0.45f}, kEggRy * 1.6f, d.light, d.base),
                 kInk, 5);
    // Pattern, rim shade and shine go through this clipped pen, so a design may scatter spots past
    // the shell's edge.
    Pen inside = pen.clipped(body);
    if (d.pattern) d.pattern(inside);
    // Rim shade, heavier on the lower right, away from the light.
    Rgba rim = d.dark;
    inside.fill(body, [rim](Vec2 p) {
        // Zero at the centre and 1 on the untapered ellipse; the shade starts at 0.72, so the
        // middle of the face stays clear.
        float edge = std::sqrt(p.x * p.x / (kEggRx * kEggRx) + p.y * p.y / (kEggRy * kEggRy));
        // Runs from 0.55 to 1: at (-112, 0) the clamped term is 0 and the shade is 0.55 strong, at
        // (112, 0) it is 1 and the shade is full.
        float side = 0.55f + 0.45f * clamp01((p.x + p.y * 0.8f) / kEggRx * 0.5f + 0.5f);
        return withAlpha(rim, rim.a * smoothstep(0.72f, 1.0f, edge) * side);
    });
    // Shine: a soft oval at the upper left and a small bright dot.
    Pen shine = inside.within(Affine::translate({-52, -78}) * Affine::rotate(-28));
    shine.fill(ellipse({0, 0}, 20, 40), withAlpha(kWhite, 0.55f), 6);
    shine.fill(circle({6, 52}, 7), withAlpha(kWhite, 0.6f), 2);
}

void drawCheeks(const Pen& pen, Vec2 face, float spread, Rgba c) {
    for (float side : {-1.0f, 1.0f})
        pen.fill(ellipse(face + Vec2{side * spread, 0}, 20, 12), c, 10);
}

// The arc's centre is raised by depth to bring the curve back near the origin: width 20 and depth
// 8 put its lowest point around y 12.
void drawSmile(const Pen& pen, float width, float depth) {
    pen.fill(arc({0, -depth}, width, 35, 145, 6), kInk);
}

void drawOpenSmile(const Pen& pen, float width, float depth) {
    // The box covers y from 0 to twice the depth, so only the lower half of the ellipse remains
    // and the upper lip is flat.
    Shape mouth =
        intersect(ellipse({0, 0}, width, depth), roundedBox({0, depth}, {width, depth}, 1));
    Shape tongue = intersect(mouth, circle({0, depth * 1.25f}, width * 0.6f));
    // The outline is a copy grown by 4 and painted first; the mouth and tongue then cover all but
    // its border.
    pen.fill(offset(mouth, 4), kInk);
    pen.fill(mouth, hex(0x7a1f3d));
    pen.fill(tongue, hex(0xff7d9c));
}

void drawToothyGrin(const Pen& pen, float width) {
    Shape mouth = intersect(ellipse({0, -4}, width, 30), roundedBox({0, 16}, {width, 22}, 1));
    pen.fill(offset(mouth, 4), kInk);
    pen.fill(mouth, hex(0x5c1a3a));
    pen.fill(intersect(mouth, circle({0, 42}, width * 0.55f)), hex(0xff7d9c));
    for (float side : {-1.0f, 1.0f}) {
        // Each tooth is 20 wide and centred 11 from the middle, which leaves a gap of 2 between
        // them. They come last, over the tongue.
        Shape tooth = roundedBox({side * 11, 10}, {10, 14}, 4);
        pen.outlined(tooth, linear({0, 0}, kWhite, {0, 24}, hex(0xe6e0f5)), kInk, 3);
    }
}

void drawBeak(const Pen& pen) {
    Shape upper = polygon({{-22, -6}, {22, -6}, {0, 16}});
    pen.outlined(offset(upper, 4), linear({0, -8}, hex(0xffc14d), {0, 16}, hex(0xf08a1c)), kInk, 4);
    pen.fill(capsule({-14, -2}, {14, -2}, 2), withAlpha(kWhite, 0.5f));
}

namespace {

void drawEyes(const Pen& pen, const EyeStyle& e) {
    for (Vec2 c : e.centres) {
        Shape white = ellipse(c, e.rx, e.ry);
        pen.outlined(white, linear(c + Vec2{0, -e.ry}, kWhite, c + Vec2{0, e.ry}, hex(0xe8e4f4)),
                     kInk, 4.5f);
        if (e.lashes)
            for (float side : {-1.0f, 1.0f}) {
                Vec2 root = c + Vec2{side * e.rx * 0.75f, -e.ry * 0.7f};
                pen.fill(capsule(root, root + Vec2{side * 12, -10}, 3), kInk);
            }
    }
}

void drawPupils(const Pen& pen, const EyeStyle& e) {
    for (Vec2 c : e.centres) {
        Vec2 p = c + Vec2{0, e.ry * 0.18f};
        // The default iris equals the ink in red and green and gets no coloured ring; a differing
        // one shows as a rim 1.35 times the pupil's radius.
        if (e.iris.r != kInk.r || e.iris.g != kInk.g)
            pen.fill(circle(p, e.pupil * 1.35f),
                     radial(p, e.pupil * 1.4f, lighter(e.iris, 0.2f), darker(e.iris, 0.25f)));
        pen.fill(circle(p, e.pupil), kInk);
        pen.fill(circle(p + Vec2{e.pupil * 0.35f, -e.pupil * 0.4f}, e.pupil * 0.36f), kWhite);
        pen.fill(circle(p + Vec2{-e.pupil * 0.35f, e.pupil * 0.4f}, e.pupil * 0.16f), kWhite);
    }
}

void drawLids(const Pen& pen, const EyeStyle& e, Rgba skin) {
    for (Vec2 c : e.centres) {
        // The same ellipse and outline width as the white of the eye, so a shown lid covers it
        // exactly.
        Shape lid = ellipse(c, e.rx, e.ry);
        pen.outlined(lid, linear(c + Vec2{0, -e.ry}, lighter(skin, 0.25f), c + Vec2{0, e.ry}, skin),
                     kInk, 4.5f);
        pen.fill(arc(c + Vec2{0, -e.ry * 0.35f}, e.rx * 0.75f, 25, 155, 5), kInk);
        if (e.lashes)
            for (float side : {-1.0f, 1.0f}) {
                Vec2 root = c + Vec2{side * e.rx * 0.68f, e.ry * 0.15f};
                pen.fill(capsule(root, root + Vec2{side * 9, 8}, 2.5f), kInk);
            }
    }
}

void drawShadow(const Pen& pen) {
    pen.fill(ellipse({0, 0}, 92, 15), hex(0x1b1030, 0.28f), 14);
}

}  // namespace

ArmatureArt buildEgg(const EggDesign& d) {
    ArmatureArt art;
    art.name = d.name;
    // The body's origin is the foot of the egg, so squashing and tilting pivot on the ground. Its
    // drawing is moved up by the same 142 points to keep egg space centred.
    Vec2 bottom{0, kEggRy};
    art.bones.push_back({"shadow", "", {0, kEggRy + 6}, -2, 255, drawShadow});
    art.bones.push_back({"body", "", bottom, 0, 255,
                         [d, bottom](const Pen& p) { drawEggBody(p.moved(bottom * -1), d); }});
    // Extras hang from the body and follow its motion. `behind` overrides the extra's own z.
    for (const Extra& x : d.extras)
        art.bones.push_back({x.name, "body", x.origin, x.behind ? -1 : x.z, 255, x.draw});
    EyeStyle eyes = d.eyes;
    Rgba skin = mix(d.light, d.base, 0.45f);
    art.bones.push_back(
        {"eyes", "body", d.face, 1, 255, [eyes](const Pen& p) { drawEyes(p, eyes); }});
    art.bones.push_back(
        {"pupils", "body", d.face, 2, 255, [eyes](const Pen& p) { drawPupils(p, eyes); }});
    // Rest opacity 0 keeps the eyes open in the rest pose; the animations switch the lids on for a
    // blink.
    art.bones.push_back(
        {"lids", "body", d.face, 3, 0, [eyes, skin](const Pen& p) { drawLids(p, eyes, skin); }});
    if (d.mouth) art.bones.push_back({"mouth", "body", d.face + d.mouthAt, 2, 255, d.mouth});
    addIdleAnimations(art, d);
    return art;
}

}  // namespace assetgen
