// The pack, group by group: eggs and their bursts, the three game atlases, the background
// and catalogue pictures, the bonus bursts, documents, fonts and sounds.
#include "tools/assetgen/pack.h"

#include <cstdio>
#include <filesystem>

#include "tools/assetgen/background.h"
#include "tools/assetgen/eggs.h"
#include "tools/assetgen/fonts.h"
#include "tools/assetgen/magnet_effect.h"
#include "tools/assetgen/particles.h"
#include "tools/assetgen/plist.h"
#include "tools/assetgen/preview.h"
#include "tools/assetgen/sounds.h"
#include "tools/assetgen/texts.h"
#include "tools/assetgen/ui_art.h"

namespace assetgen {

namespace {

// The shop picture of an egg: its rest pose fitted into the 260 × 320 egg box.
Canvas eggIcon(const ArmatureArt& art) {
    // The first pass only collects the pose's bounds, in local units, so that the measuring canvas
    // can be sized.
    Box reach;
    drawPose(art, -1, 0, Pen(reach, Affine{}));
    Canvas measure(static_cast<int>(reach.width()) + 2, static_cast<int>(reach.height()) + 2);
    // Moving by -reach.min puts the top left of the bounds at pixel (0, 0). The 2 extra pixels
    // make up for the fraction lost in the casts to int.
    drawPose(art, -1, 0, Pen(measure, Affine::translate(reach.min * -1)));
    int left = 0, top = 0;
    Canvas content = trimmed(measure, &left, &top);
    // 244 and 304 leave 8 pixels free on each side of the icon. Content of 300 x 320 gives 0.81
    // from the width and 0.95 from the height, so 0.81 is used; small eggs stop at 0.92.
    float s = std::min({0.92f, 244.0f / content.width(), 304.0f / content.height()});
    // Adding reach.min turns the pixel position in the measuring canvas back into local units.
    Vec2 centre = reach.min + Vec2{left + content.width() / 2.0f, top + content.height() / 2.0f};
    Canvas icon(260, 320);
    // Read from right to left: the centre goes to the origin, is scaled, then lands at (130, 160),
    // the middle of the icon. Drawing the pose again avoids resampling the measured picture.
    drawPose(art, -1, 0,
             Pen(icon, Affine::translate({130, 160}) * Affine::scale(s, s) *
                           Affine::translate(centre * -1)));
    return icon;
}

// Stops at the first failed write. The icons are added in design order for writeAtlases to pack
// later.
bool writeEggs(const PackOptions& o, std::vector<Sprite>& icons) {
    std::vector<ArmatureArt> arts;
    for (const EggDesign& d : eggDesigns()) {
        ArmatureArt art = buildEgg(d);
        if (!writeArmature(art, o.root)) return false;
        for (int i = 0; i < 4; ++i)
            if (!writeTextFile(
                    o.root + "/animations/" + d.name + "_exp" + std::to_string(i) + ".plist",
                    particleText(eggBurst(i, d.light, d.base, d.dark))))
                return false;
        icons.push_back({"iaps/" + d.name + ".png", eggIcon(art)});
        // Moved only after the icon is drawn, since eggIcon still needs the art.
        arts.push_back(std::move(art));
    }
    ArmatureArt magnet = magnetEffect();
    if (!o.previewDir.empty() && !writeEggPreview(arts, magnet, o.previewDir)) return false;
    return writeArmature(magnet, o.root);
}

// Takes the groups by value and moves their sprites out, keeping the argument order.
template <typename... Groups>
std::vector<Sprite> joined(Groups... groups) {
    std::vector<Sprite> all;
    (std::move(groups.begin(), groups.end(), std::back_inserter(all)), ...);
    return all;
}

bool writeAtlases(const PackOptions& o, std::vector<Sprite> icons) {
    std::vector<std::vector<Sprite>> atlases{
        buttonSprites(), joined(shopSprites(), std::move(icons)),
        joined(bonusSprites(), effectSprites(), particleSprites())};
    // The position in the list becomes the number in the file name, so reordering the groups
    // renames the atlases.
    for (size_t i = 0; i < atlases.size(); ++i) {
        std::string base = "atlas_full_" + std::to_string(i);
        if (!writeAtlas(atlases[i], o.root, base)) return false;
        if (!o.previewDir.empty() &&
            !writeAtlasPreview(atlases[i], o.previewDir + "/" + base + ".png"))
            return false;
    }
    return true;
}

bool writePictures(const PackOptions& o) {
    return background().savePng(o.root + "/background.png", false) &&
           cataloguePicture(0).savePng(o.root + "/catalogue/star_hopper.png") &&
           cataloguePicture(1).savePng(o.root + "/catalogue/bubble_garden.png");
}

bool writeBonusBursts(const PackOptions& o) {
    return writeTextFile(o.root + "/animations/coins.plist", particleText(coinBurst())) &&
           writeTextFile(o.root + "/animations/slow.plist", particleText(freezeBurst())) &&
           writeTextFile(o.root + "/animations/magnet.plist", particleText(magnetBurst()));
}

}  // namespace

// The && chain fixes the order: writeEggs has to fill icons before they are moved into
// writeAtlases, and a failure skips everything after it. Creating the folders comes first and
// reports errors by throwing, not through the result.
bool writePack(const PackOptions& o) {
    for (const char* dir : {"animations", "audio", "fonts", "catalogue"})
        std::filesystem::create_directories(std::filesystem::path(o.root) / dir);
    std::vector<Sprite> icons;
    bool ok = writeEggs(o, icons) && writeAtlases(o, std::move(icons)) && writePictures(o) &&
              writeBonusBursts(o) && writeTextFile(o.root + "/texts.xml", textsXml()) &&
              writeTextFile(o.root + "/game.xml", gameXml()) && copyFonts(o.root);
    return ok && (!o.sounds || writeSounds(o.root));
}

}  // namespace assetgen
