// The look shared by the interface art: glossy round buttons with a lip, white glyphs
// with an ink outline, and a helper that draws a picture of a given size.
#pragma once

#include <functional>

#include "tools/assetgen/pen.h"

namespace assetgen {

using Drawing = std::function<void(const Pen&)>;

// A w × h canvas drawn by `draw` with design points = pixels and the origin at the centre.
Canvas picture(int w, int h, const Drawing& draw);

// A round button of `size` pixels in `colour` with `glyph` drawn at its centre.
Canvas roundButton(int size, Rgba colour, const Drawing& glyph);
// The button body alone (for pill-shaped buttons too): a lip below, outline, gloss.
void buttonBody(const Pen& pen, const Shape& face, Rgba colour);
// White with an ink outline and a soft shadow below: how glyphs are drawn on buttons.
void glyph(const Pen& pen, const Shape& s, Rgba fill = kWhite);
// A strike-through bar for the "off" buttons.
void strike(const Pen& pen, float reach);

}  // namespace assetgen
