// Glyph shapes built from the shape primitives.
#include "tools/assetgen/ui_glyphs.h"

namespace assetgen {

// Builds the button glyphs as plain shapes, joining, cutting and growing simple primitives;
// colour, outline and shadow are left to whoever paints them. Coordinates are centred on (0, 0)
// with y down, so arc angles, in degrees, run clockwise from the right. The heart and the play
// sign take a centre and a size and can serve as small marks too, while the others have fixed
// dimensions.
Shape noteGlyph() {
    Shape heads = unite(
        transformed(ellipse({0, 0}, 20, 15), Affine::translate({-30, 34}) * Affine::rotate(-22)),
        transformed(ellipse({0, 0}, 20, 15), Affine::translate({32, 22}) * Affine::rotate(-22)));
    // Each stem stands 17 points right of its head's centre, and the right note is 12 higher than
    // the left.
    Shape stems = unite(capsule({-13, 30}, {-13, -38}, 5.5f), capsule({49, 18}, {49, -50}, 5.5f));
    Shape beam = polygon({{-18, -34}, {54, -58}, {54, -38}, {-18, -14}});
    return unite(unite(heads, stems), beam);
}

Shape speakerGlyph() {
    return offset(polygon({{-52, -18}, {-26, -18}, {6, -46}, {6, 46}, {-26, 18}, {-52, 18}}), 4);
}

Shape soundWavesGlyph() {
    return unite(arc({6, 0}, 24, -50, 50, 10), arc({6, 0}, 46, -50, 50, 10));
}

Shape questionGlyph() {
    // 400 is 40 degrees past a full turn, so the hook sweeps 230 degrees over the top and ends at
    // about (21, -4), where the stem starts.
    Shape hook = arc({0, -22}, 28, 170, 400, 17);
    Shape stem = capsule({21, -4}, {0, 14}, 8.5f);
    Shape neck = capsule({0, 14}, {0, 22}, 8.5f);
    return unite(unite(hook, unite(stem, neck)), circle({0, 50}, 11));
}

Shape cupGlyph() {
    // The box cuts the ellipse flat at y = -64 for the rim and at 24 for the foot.
    Shape bowl = intersect(ellipse({0, -34}, 44, 62), roundedBox({0, -20}, {46, 44}, 1));
    Shape handles = unite(arc({-42, -28}, 18, 80, 280, 9), arc({42, -28}, 18, -100, 100, 9));
    Shape stem = roundedBox({0, 34}, {9, 12}, 3);
    Shape base = roundedBox({0, 52}, {32, 10}, 5);
    return unite(unite(bowl, handles), unite(stem, base));
}

Shape bagGlyph() {
    Shape bag = offset(polygon({{-46, -20}, {46, -20}, {54, 52}, {-54, 52}}), 5);
    Shape handle = arc({0, -22}, 24, 180, 360, 9);
    return unite(bag, handle);
}

Shape heartGlyph(Vec2 c, float s) {
    // All parts scale with s around c. The heart is about 2.04 s wide and 1.71 s high, so size 52
    // gives roughly 106 by 89.
    Shape lobes = unite(circle(c + Vec2{-0.5f, -0.22f} * s, 0.52f * s),
                        circle(c + Vec2{0.5f, -0.22f} * s, 0.52f * s));
    Shape point = polygon(
        {c + Vec2{-0.98f, -0.05f} * s, c + Vec2{0.98f, -0.05f} * s, c + Vec2{0, 0.95f} * s});
    return unite(lobes, offset(point, 0.02f * s));
}

Shape shareGlyph() {
    Vec2 a{-32, 0}, b{30, -34}, c{30, 34};
    Shape links = unite(capsule(a, b, 6), capsule(a, c, 6));
    return unite(links, unite(circle(a, 19), unite(circle(b, 19), circle(c, 19))));
}

Shape playGlyph(Vec2 c, float s) {
    return offset(
        polygon({c + Vec2{-0.38f, -0.5f} * s, c + Vec2{0.55f, 0} * s, c + Vec2{-0.38f, 0.5f} * s}),
        0.08f * s);
}

Shape backArrowGlyph() {
    Shape head = offset(polygon({{-52, 0}, {-8, -40}, {-8, 40}}), 5);
    return unite(head, capsule({-20, 0}, {46, 0}, 14));
}

Shape restartGlyph() {
    // A clockwise loop with its head at the top, pointing into the gap.
    Shape loop = arc({0, 0}, 44, -30, 240, 17);
    // This must be the loop's end angle. It puts the end at about (-22, -38), where "along" points
    // right and up in the sweep's direction and "across" points outwards, so the tip lies 30 ahead
    // in the 90-degree gap.
    float a = 240 * kPi / 180;
    Vec2 end{44 * std::cos(a), 44 * std::sin(a)};
    Vec2 along{-std::sin(a), std::cos(a)}, across{std::cos(a), std::sin(a)};
    Shape head = offset(
        polygon({end + along * 30, end + across * 24 - along * 4, end - across * 24 - along * 4}),
        3);
    return unite(loop, head);
}

}  // namespace assetgen
