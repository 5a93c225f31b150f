// The eggs sheet. Overlays are placed beside the armature, not inside it, at the points the
// scene gives them in the armature's space (scaled like the armature).
#include "engine/media/sprite.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/armature_animation.h"
#include "engine/nodes/armature_data_manager.h"
#include "scene/static_tables.h"
#include "tools/contact_sheet/sheet.h"
#include "tools/contact_sheet/sheets.h"

namespace contact_sheet {

namespace {

// The scene shows the egg armature at 0.5; the sheet a little smaller.
constexpr float kScale = 0.27f;
constexpr float kEggHeight = 320;
// Telling frames of each animation: open, closed and open eyes; squash, stretch and the
// top of the jump; looking left, right, and the closing blink.
constexpr int kMoments[3][3] = {{10, 23, 40}, {5, 11, 17}, {16, 40, 63}};

engine::Armature* posed(const std::string& name, int animation, float frame, engine::Vec2 at) {
    engine::Armature* a = engine::Armature::create(name);
    a->getAnimation()->playWithIndex(animation);
    for (float f = 0; f < frame; ++f)
        a->update(1 / 24.0f);
    a->setScale(kScale);
    a->setPosition(at);
    return a;
}

void addInArmatureSpace(Sheet& sheet, engine::Node* node, engine::Vec2 egg, engine::Vec2 at,
                        int z) {
    node->setScale(kScale);
    node->setPosition({egg.x + at.x * kScale, egg.y + at.y * kScale});
    sheet.add(node, z);
}

}  // namespace

bool writeEggsSheet(const std::string& outDir) {
    const char* names[] = {"blink", "bounce", "look"};
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
        "animations/magnet_effect.ExportJson");
    Sheet sheet(10, 170, 180, int(animations.size()),
                "Tindra eggs: frozen and magnetised, then animations 0 blink, 1 bounce, 2 look");
    for (size_t row = 0; row < animations.size(); ++row) {
        const std::string egg = animations[row];
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animations/" + egg +
                                                                        ".ExportJson");
        engine::Vec2 home = sheet.centre(0, int(row));
        addInArmatureSpace(sheet, posed("magnet_effect", 0, 12, {}), home, {}, 1);
        sheet.add(posed(egg, 0, 0, home), 2);
        addInArmatureSpace(sheet, engine::Sprite::createWithSpriteFrameName("snow_up.png"), home,
                           {-10, kEggHeight - 50}, 3);
        addInArmatureSpace(sheet, engine::Sprite::createWithSpriteFrameName("snow_down.png"), home,
                           {-5, 10 - kEggHeight}, 3);
        sheet.cell(0, int(row), egg);
        for (int a = 0; a < 3; ++a)
            for (int k = 0; k < 3; ++k) {
                int column = 1 + a * 3 + k, frame = kMoments[a][k];
                sheet.add(posed(egg, a, float(frame), sheet.centre(column, int(row))), 2);
                sheet.cell(column, int(row), std::string(names[a]) + " " + std::to_string(frame));
            }
    }
    return sheet.write(outDir + "/contact_sheet_eggs.png");
}

}  // namespace contact_sheet
