// The glyph shapes of the buttons, centred at (0, 0) on a 200-point button (radius 88).
#pragma once

#include "tools/assetgen/shape.h"

namespace assetgen {

Shape noteGlyph();
Shape speakerGlyph();
Shape soundWavesGlyph();
Shape questionGlyph();
Shape cupGlyph();
Shape bagGlyph();
Shape heartGlyph(Vec2 c, float size);
Shape shareGlyph();
Shape playGlyph(Vec2 c, float size);
Shape backArrowGlyph();
Shape restartGlyph();

}  // namespace assetgen
