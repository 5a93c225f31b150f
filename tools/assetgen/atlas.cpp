// Atlas packing and the atlas property list.
#include "tools/assetgen/atlas.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "tools/assetgen/plist.h"

namespace assetgen {

namespace {

// Lays sprites out in rows on one texture and writes the picture with a property list of frame
// rectangles. writeAtlas runs pack at widths from 64 up to maxSide, keeps the layout with the
// least area, then pastes and lists the sprites in their input order. A Slot points into the
// caller's sprite vector, so that vector must stay put while slots are in use. trimmed stands
// apart and cuts away a picture's transparent border.
struct Slot {
    const Sprite* sprite;
    int x, y;
};

constexpr int kGap = 2;

// Places the sprites in rows; returns the height used, or -1 when they do not fit.
int pack(const std::vector<Sprite>& sprites, int width, int maxHeight, std::vector<Slot>& out) {
    std::vector<const Sprite*> order;
    for (const Sprite& s : sprites)
        order.push_back(&s);
    std::stable_sort(order.begin(), order.end(), [](const Sprite* a, const Sprite* b) {
        return a->image.height() > b->image.height();
    });
    int x = kGap, y = kGap, rowHeight = 0;
    for (const Sprite* s : order) {
        // A sprite needs a gap on both sides. One that is too wide fails this width and may leave
        // part of a layout in out, so the caller passes a fresh vector for each trial.
        if (s->image.width() + 2 * kGap > width) return -1;
        if (x + s->image.width() + kGap > width) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        out.push_back({s, x, y});
        x += s->image.width() + kGap;
        rowHeight = std::max(rowHeight, s->image.height());
    }
    int used = y + rowHeight + kGap;
    return used <= maxHeight ? used : -1;
}

}  // namespace

bool writeAtlas(const std::vector<Sprite>& sprites, const std::string& root,
                const std::string& base, int maxSide) {
    // The width (a multiple of 64) that gives the smallest texture: every decoded pixel
    // costs start-up time.
    std::vector<Slot> slots;
    int width = -1, height = -1;
    for (int w = 64; w <= maxSide; w += 64) {
        std::vector<Slot> trial;
        int h = pack(sprites, w, maxSide, trial);
        // Two 30 by 20 sprites and one 30 by 10 take three rows at width 64, height 58, area 3712;
        // at width 128 they share one row of height 24, area 3072, so 128 wins. On a tie the
        // narrower width stays.
        if (h > 0 && (height < 0 || static_cast<long>(w) * h < static_cast<long>(width) * height)) {
            width = w;
            height = h;
            slots = std::move(trial);
        }
    }
    height = (height + 3) / 4 * 4;
    Canvas texture(width, height);
    std::string textureName = std::filesystem::path(base).filename().string() + ".png";
    Plist plist;
    plist.beginDict("frames");
    for (const Sprite& s : sprites) {
        // Slots are in height order, not input order, so a sprite's place is found by its address.
        const Slot& slot = *std::find_if(slots.begin(), slots.end(),
                                         [&](const Slot& c) { return c.sprite == &s; });
        texture.paste(s.image, slot.x, slot.y);
        int w = s.image.width(), h = s.image.height();
        plist.beginDict(s.name);
        plist.string("frame", rectText(slot.x, slot.y, w, h));
        plist.boolean("rotated", false);
        plist.string("offset", pointText(0, 0));
        plist.string("sourceSize", pointText(w, h));
        plist.endDict();
    }
    plist.endDict();
    plist.beginDict("metadata");
    plist.string("textureFileName", textureName);
    plist.string("size", pointText(width, height));
    plist.endDict();
    return texture.savePng(root + "/" + base + ".png") &&
           writeTextFile(root + "/" + base + ".plist", plist.text());
}

Canvas trimmed(const Canvas& image, int* left, int* top) {
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.at(x, y).a > 0.5f / 255) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // With no visible pixel the box collapses to the top-left one, which gives a 1 by 1 result.
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;
    Canvas out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Rgba& p = image.at(x, y);
            // blend expects straight colour and multiplies by coverage itself, so the
            // premultiplied pixel is divided by its alpha first.
            if (p.a > 0) out.blend(x - x0, y - y0, {p.r / p.a, p.g / p.a, p.b / p.a, 1}, p.a);
        }
    *left = x0;
    *top = y0;
    return out;
}

}  // namespace assetgen
