// The generator is deterministic: two runs write the same bytes, and the bytes committed in
// assets/ (the sound part, which is sox's and the slowest, is left out).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

namespace tindra_test {
namespace {

namespace fs = std::filesystem;

std::string bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> filesUnder(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).string());
    std::sort(out.begin(), out.end());
    return out;
}

class AssetGenerator : public ::testing::Test {
protected:
    // Two runs side by side into two fresh folders.
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("assetgen-test-" + std::to_string(::getpid()));
        auto run = [](fs::path out) {
            std::string command = std::string(TINDRA_ASSETGEN) + " " + out.string() + " --no-sound";
            return std::system(command.c_str());
        };
        auto first = std::async(std::launch::async, run, base_ / "a");
        auto second = std::async(std::launch::async, run, base_ / "b");
        ASSERT_EQ(first.get(), 0);
        ASSERT_EQ(second.get(), 0);
    }
    void TearDown() override { fs::remove_all(base_); }
    fs::path base_;
};

TEST_F(AssetGenerator, TwoRunsWriteTheSameBytesAsTheCommittedPack) {
    fs::path first = base_ / "a", second = base_ / "b", committed = TINDRA_ASSETS_DIR;
    std::vector<std::string> files = filesUnder(first);
    EXPECT_EQ(files, filesUnder(second));
    EXPECT_GT(files.size(), 60u);
    for (const std::string& f : files) {
        EXPECT_TRUE(bytes(first / f) == bytes(second / f)) << f;
        // The game ships what is committed: it must be what the generator makes.
        EXPECT_TRUE(bytes(first / f) == bytes(committed / f))
            << f << " is stale: cmake --build <build> --target assets";
    }
}

TEST(AssetGeneratorUsage, RefusesAMissingOutputFolderArgument) {
    std::string command = std::string(TINDRA_ASSETGEN) + " --no-sound 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace tindra_test
