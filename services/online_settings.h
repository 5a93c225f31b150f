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
// Points the time and catalogue URLs at a port of this machine where nothing listens, so the
// online services are simply offline: headless rounds, tests and benchmarks never reach out.
void setOnlineServicesOffline();

std::string timeUrl();
std::string catalogueUrl();
// The catalogue folder setting, or catalogue/ in the assets folder when it is empty.
std::string catalogueFolder();
