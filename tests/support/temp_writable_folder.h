// A fresh temporary writable folder for one test: the engine's file utilities and user
// defaults point into it while the test runs, and it is removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/file_utils.h"
#include "engine/core/user_default.h"

namespace testing_support {

class TempWritableFolder {
public:
    TempWritableFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tindra-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern + "/" : "";
        engine::FileUtils::getInstance()->setWritablePath(path_);
        engine::UserDefault::resetInstance();
    }
    ~TempWritableFolder() {
        engine::UserDefault::resetInstance();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempWritableFolder(const TempWritableFolder&) = delete;
    TempWritableFolder& operator=(const TempWritableFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
    std::string read(const std::string& name) const { return readFile(file(name)); }
    void write(const std::string& name, const std::string& text) const {
        writeFile(file(name), text);
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void writeFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    std::string path_;
};

}  // namespace testing_support
