// Round buttons and glyph drawing.
#include "tools/assetgen/ui_style.h"

namespace assetgen {

// Gives the interface art its common look. picture makes the canvas and runs the drawing before it
// returns, so drawings may capture local variables by reference. roundButton builds on it,
// painting buttonBody and then the caller's glyph drawing, which in turn uses glyph and strike.
Canvas picture(int w, int h, const Drawing& draw) {
    Canvas c(w, h);
    draw(Pen(c, Affine::translate({w / 2.0f, h / 2.0f})));
    return c;
}

void buttonBody(const Pen& pen, const Shape& face, Rgba colour) {
    // Gradient and gloss are measured from the bounds, so they fit a pill as well as a circle.
    Box b = face.bounds;
    pen.shadow(face, {0, 9}, hex(0x1b1030, 0.35f), 6);
    pen.moved({0, 7}).fill(offset(face, 6), kInk);  // the lip under the face
    pen.moved({0, 7}).fill(face, darker(colour, 0.35f));
    pen.outlined(face,
                 linear({0, b.min.y}, lighter(colour, 0.25f), {0, b.max.y}, darker(colour, 0.1f)),
                 kInk, 6);
    // Gloss on the upper half.
    Shape gloss = intersect(offset(face, -8),
                            transformed(ellipse({0, 0}, b.width() * 0.46f, b.height() * 0.3f),
                                        Affine::translate({0, b.min.y + b.height() * 0.28f})));
    pen.fill(gloss, linear({0, b.min.y}, withAlpha(kWhite, 0.55f), {0, b.min.y + b.height() * 0.5f},
                           withAlpha(kWhite, 0.05f)));
}

Canvas roundButton(int size, Rgba colour, const Drawing& glyphDrawing) {
    return picture(size, size, [&](const Pen& pen) {
        // The margin of 12 holds the lip: at size 200 the radius is 88 and the lip ends at -4 + 88
        // + 7 + 6 = 97 of 100.
        float r = size / 2.0f - 12;
        Pen up = pen.moved({0, -4});
        buttonBody(up, circle({0, 0}, r), colour);
        glyphDrawing(up.within(Affine::scale(size / 200.0f, size / 200.0f)));
    });
}

void glyph(const Pen& pen, const Shape& s, Rgba fill) {
    pen.moved({0, 4}).fill(offset(s, 5), hex(0x1b1030, 0.35f), 3);
    pen.outlined(s, linear({0, s.bounds.min.y}, fill, {0, s.bounds.max.y}, darker(fill, 0.1f)),
                 kInk, 5);
}

void strike(const Pen& pen, float reach) {
    // The reach counts along each axis, so 52 puts the ends about 74 from the centre.
    Shape bar = capsule({-reach, -reach}, {reach, reach}, 8);
    pen.outlined(bar, solid(hex(0xff4757)), kInk, 5);
}

}  // namespace assetgen
