// The scene's background picture and the catalogue's banner pictures.
#pragma once

#include "tools/assetgen/canvas.h"

namespace assetgen {

// A soft sky over rolling hills, 1536 × 2048, written without alpha.
Canvas background();
// A square game picture for the cross-promotion catalogue; `kind` picks one of two.
Canvas cataloguePicture(int kind);

}  // namespace assetgen
