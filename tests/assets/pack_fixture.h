// The committed asset pack as the game sees it: the search path set to assets/ and the
// engine's caches fresh for every test. Also the names the game asks for.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tindra_test {

class AssetPack : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads the three game atlases in the game's order.
    void loadGameAtlases();
    static std::string path(const std::string& name);
};

// The ten eggs in egg-index order.
extern const std::vector<std::string> kEggNames;

}  // namespace tindra_test
