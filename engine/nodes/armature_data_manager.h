// ArmatureDataManager: the registry of armature files. Registering an `.ExportJson` file
// reads its data under the armature's name (the file name without its extension) and loads
// its atlases into the sprite-frame cache.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/nodes/armature_data.h"

namespace engine {

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    // Forgets every registered file (tests call it between cases).
    static void resetInstance();

    // Reads the file once; registering it again does nothing. A missing or malformed file logs
    // one line naming it and registers an empty armature under its name.
    void addArmatureFileInfo(const std::string& path);
    // Null when nothing is registered under the name. Armatures share the data, so it
    // outlives a later registration that replaces it.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    bool isRegistered(const std::string& name) const { return armatures_.count(name) != 0; }
    void removeArmatureData(const std::string& name);

    // The armature name of a file path: "animations/egg.ExportJson" → "egg".
    static std::string armatureNameOf(const std::string& path);

private:
    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
    std::set<std::string> files_;
};

}  // namespace engine
