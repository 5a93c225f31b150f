// The three contact sheets, each written as one PNG into the output folder.
#pragma once

#include <string>

namespace contact_sheet {

// Every frame of the three game atlases with its name and size.
bool writeFramesSheet(const std::string& outDir);
// Each egg: as it plays with the freeze and magnet overlays, then three moments of each of
// its three animations.
bool writeEggsSheet(const std::string& outDir);
// Each particle file a moment after it starts, at the scale the scene gives it.
bool writeParticlesSheet(const std::string& outDir);

// Mock-ups of the start screen, the shop and the game over at phone size.
bool writeScreensSheet(const std::string& outDir);

}  // namespace contact_sheet
