// Where the game's online services are: the time server and the cross-promotion catalogue.
// Settings with built-in defaults (HTTPS), overridable by environment variables and the
// desktop executable's flags. The desktop game serves both itself when they are not set.
#pragma once

#include <string>

inline constexpr const char* kTimeUrlSetting = "TINDRA_TIME_URL";
inline constexpr const char* kCatalogueUrlSetting = "TINDRA_CATALOGUE_URL";
// The folder the embedded services server serves the catalogue and its pictures from.
inline constexpr const char* kCatalogueFolderSetting = "TINDRA_CATALOGUE_DIR";

// Registers the three settings (again is harmless), so that --help lists them.
void defineOnlineSettings();

std::string timeUrl();
std::string catalogueUrl();
// The catalogue folder setting, or catalogue/ in the assets folder when it is empty.
std::string catalogueFolder();
