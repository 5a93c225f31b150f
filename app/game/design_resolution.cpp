// The design width by the frame's aspect ratio: wide frames (tablets) see more of the
// 2048-high field across, tall phones less.
#include "app/game/game_app.h"

float designWidthForFrame(engine::Size frame) {
    float ratio = frame.height / frame.width;
    if (ratio < 1.5f) return 1536;
    if (ratio < 1.7f) return 1300;
    return 1125;
}
