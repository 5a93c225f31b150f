// The generator is deterministic: two runs write the same bytes (the sound part, which is
// sox's and the slowest, is left out).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

TEST(AssetGenerator, TwoRunsWriteTheSameBytes) {
    fs::path base = fs::temp_directory_path() / ("assetgen-test-" + std::to_string(::getpid()));
    fs::path first = base / "a", second = base / "b";
    for (const fs::path& out : {first, second}) {
        std::string command = std::string(TINDRA_ASSETGEN) + " " + out.string() + " --no-sound";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    std::vector<std::string> files = filesUnder(first);
    EXPECT_EQ(files, filesUnder(second));
    EXPECT_GT(files.size(), 60u);
    for (const std::string& f : files)
        EXPECT_TRUE(bytes(first / f) == bytes(second / f)) << f;
    fs::remove_all(base);
}

TEST(AssetGenerator, RefusesAMissingOutputFolderArgument) {
    std::string command = std::string(TINDRA_ASSETGEN) + " --no-sound 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace tindra_test
