// The particles sheet: each system started and stepped for a third of a second.
#include "engine/nodes/particle_system.h"
#include "scene/static_tables.h"
#include "tools/contact_sheet/sheet.h"
#include "tools/contact_sheet/sheets.h"

namespace contact_sheet {

bool writeParticlesSheet(const std::string& outDir) {
    struct Entry {
        std::string file;
        float scale;  // as the scene shows it
    };
    std::vector<Entry> files;
    for (const char* pool : {"coins", "slow", "magnet"})
        files.push_back({std::string("animations/") + pool + ".plist", 2});
    for (std::string egg : animations)
        for (int i = 0; i < 4; ++i)
            files.push_back({"animations/" + egg + "_exp" + std::to_string(i) + ".plist", 1});
    const int columns = 8;
    const float cell = 320;
    Sheet sheet(
        columns, cell, cell, int(files.size() + columns - 1) / columns,
        "Tindra particles: bonus bursts (scale 2), egg explosions (drawn at 1, played at 3)");
    for (size_t i = 0; i < files.size(); ++i) {
        int column = int(i) % columns, row = int(i) / columns;
        engine::ParticleSystem* p = engine::ParticleSystem::create(files[i].file);
        if (!p) return false;
        p->setScale(files[i].scale);
        engine::Vec2 c = sheet.centre(column, row);
        // Explosions start at the bottom of the screen and fly up.
        p->setPosition({c.x, files[i].scale > 1 ? c.y : c.y - cell * 0.35f});
        p->resetSystem();
        for (int step = 0; step < 20; ++step)
            p->update(1 / 60.0f);
        sheet.add(p);
        std::string name = files[i].file.substr(files[i].file.find('/') + 1);
        sheet.cell(column, row, name);
    }
    return sheet.write(outDir + "/contact_sheet_particles.png");
}

}  // namespace contact_sheet
