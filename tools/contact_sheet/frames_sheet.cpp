// The frames sheet: names come from the atlases' own property lists, in file order.
#include <algorithm>

#include "engine/core/file_utils.h"
#include "engine/media/sprite.h"
#include "engine/plist/plist_parser.h"
#include "scene/static_tables.h"
#include "tools/contact_sheet/sheet.h"
#include "tools/contact_sheet/sheets.h"

namespace contact_sheet {

namespace {

// Reads the frame names out of each atlas's property list and draws each named frame, at full size
// or smaller, in an eight-column sheet. The names only say what to draw: the sprites come from the
// sprite frame cache, which must already hold the atlases. A list that can't be read or parsed
// adds no names, while a name that yields no sprite ends the sheet before a PNG is written.
std::vector<std::string> frameNames(const std::string& plist) {
    std::vector<std::string> names;
    auto text = engine::FileUtils::getInstance()->getStringFromFile(plist);
    std::string error;
    auto doc = text ? engine::parsePlist(*text, error) : std::nullopt;
    if (doc)
        for (const auto& [name, frame] : (*doc)["frames"].entries())
            names.push_back(name);
    return names;
}

}  // namespace

bool writeFramesSheet(const std::string& outDir) {
    std::vector<std::string> names;
    for (const char* atlas : kAtlases)
        for (const std::string& n : frameNames(atlas))
            names.push_back(n);
    const int columns = 8;
    const float cell = 320;
    // Rounds the row count up: 17 names give 24 / 8 = 3 rows.
    Sheet sheet(columns, cell, cell, int(names.size() + columns - 1) / columns,
                "Tindra: every frame of atlas_full_0, 1 and 2");
    for (size_t i = 0; i < names.size(); ++i) {
        int column = int(i) % columns, row = int(i) / columns;
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(names[i]);
        if (!sprite) return false;
        engine::Size s = sprite->getContentSize();
        // Shrinks to fit a 296-point square but never enlarges: a 592x148 frame gets 0.5, a 100x50
        // one stays at 1.
        sprite->setScale(std::min({1.0f, (cell - 24) / s.width, (cell - 24) / s.height}));
        sprite->setPosition(sheet.centre(column, row));
        sheet.add(sprite);
        sheet.cell(
            column, row,
            names[i] + "  " + std::to_string(int(s.width)) + "x" + std::to_string(int(s.height)));
    }
    return sheet.write(outDir + "/contact_sheet_frames.png");
}

}  // namespace contact_sheet
