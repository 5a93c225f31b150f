// The committed asset pack as the game sees it: the search path set to assets/ and the
// engine's caches fresh for every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tindra_test {

class AssetPack : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads the three game atlases in the game's order.
    void loadGameAtlases();
    static std::string path(const std::string& name);
};

}  // namespace tindra_test
