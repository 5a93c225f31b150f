// A fixture for the balance lab: a temporary folder per test, with the scratch folders'
// parent and the player's data folder inside it, and the tindra executable run for real.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

class LabFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    struct Run {
        int status = -1;  // the exit status; 128 + N when killed by signal N
        std::string out, err;
    };
    // Runs tindra with `args` in `temp`, and waits for it.
    Run tindra(const std::vector<std::string>& args);
    static std::string readWhole(const std::string& path);

    std::string temp;  // ends with '/'
};
