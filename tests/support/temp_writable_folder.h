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
    std::string read(const std::string& name) const {
        std::ifstream in(file(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(file(name)) << text;
    }

private:
    std::string path_;
};

}  // namespace testing_support
