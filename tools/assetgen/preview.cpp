// Preview sheets: poses drawn straight from the armature data, frames laid out in rows.
#include "tools/assetgen/preview.h"

#include <filesystem>

namespace assetgen {

namespace {

// Lays out poses and atlas frames on a checkered sheet and saves it as a PNG. The egg sheet has
// one row per egg and draws the poses through pens placed in fixed cells. The atlas sheet walks
// the sprites twice, first to size the canvas and then to draw them.
void backdrop(Canvas& c) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            c.blend(x, y, ((x / 20 + y / 20) % 2) ? hex(0xd9e4f2) : hex(0xeef3fa), 1);
}

}  // namespace

bool writeEggPreview(const std::vector<ArmatureArt>& eggs, const ArmatureArt& magnet,
                     const std::string& dir) {
    std::filesystem::create_directories(dir);
    // Sixteen columns are the rest pose plus 3 animations of 5 poses.
    const int cell = 190, cols = 16;
    Canvas c(cols * cell, static_cast<int>(eggs.size()) * cell);
    backdrop(c);
    for (size_t row = 0; row < eggs.size(); ++row) {
        const ArmatureArt& art = eggs[row];
        auto at = [&](int col) {
            // The scale applies before the move, so the art's origin lands at the middle of the
            // cell, 55% of the way down, at half size.
            return Pen(c, Affine::translate({col * cell + cell / 2.0f, row * cell + cell * 0.55f}) *
                              Affine::scale(0.5f, 0.5f));
        };
        // The magnet is drawn first so that the egg in its rest pose lies over it.
        drawPose(magnet, 0, 12, at(0));
        drawPose(art, -1, 0, at(0));
        for (int a = 0; a < 3; ++a)
            for (int k = 0; k < 5; ++k) {
                // Samples the middle of each fifth: a duration of 10 gives frames 1, 3, 5, 7 and
                // 9. Each egg must have at least three animations.
                float frame = art.animations[a].duration * (k + 0.5f) / 5;
                drawPose(art, a, frame, at(1 + a * 5 + k));
            }
    }
    return c.savePng(dir + "/eggs_preview.png");
}

bool writeAtlasPreview(const std::vector<Sprite>& sprites, const std::string& path) {
    int width = 0, height = 0, rowHeight = 0, x = 0;
    const int maxWidth = 1600, gap = 16;
    for (const Sprite& s : sprites) {
        if (x + s.image.width() > maxWidth) {
            height += rowHeight + gap;
            x = rowHeight = 0;
        }
        x += s.image.width() + gap;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, s.image.height());
    }
    // `height` holds finished rows only, so the last row is added here. `width` already has a gap
    // after each sprite and needs just the left margin.
    Canvas c(width + gap, height + rowHeight + 2 * gap);
    backdrop(c);
    x = gap;
    int y = gap;
    rowHeight = 0;
    for (const Sprite& s : sprites) {
        if (x + s.image.width() > maxWidth) {
            y += rowHeight + gap;
            x = gap;
            rowHeight = 0;
        }
        c.drawOver(s.image, x, y);
        x += s.image.width() + gap;
        rowHeight = std::max(rowHeight, s.image.height());
    }
    return c.savePng(path);
}

}  // namespace assetgen
