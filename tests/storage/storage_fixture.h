// Test fixture for the storage layer: a fresh temporary folder that is both the writable
// folder and the only search path, captured log lines, and the process-wide stores
// forgotten before and after each test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/settings.h"
#include "storage/file_key.h"
#include "storage/kept_aside.h"
#include "storage/stringss.h"
#include "storage/user_data.h"
#include "storage/xml_db.h"

// The text XORed with a 16-byte key, as a save file written with that key holds it.
inline std::string scrambledWith(std::string text, const unsigned char* key) {
    for (size_t i = 0; i < text.size(); ++i)
        text[i] ^= key[i % FS::kFileKeySize];
    return text;
}

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tindra-store-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
        forgetStores();
        auto* files = engine::FileUtils::getInstance();
        files->setWritablePath(dir_);
        files->setSearchPaths({dir_});
        files->purgeCachedEntries();
        engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    }

    void TearDown() override {
        forgetStores();
        engine::setLogSink(nullptr);
        engine::settings::clearOverrides();
        engine::AutoreleasePool::current().clear();
        std::filesystem::remove_all(dir_);
    }

    static void forgetStores() {
        UserData::resetInstance();
        Stringss::resetInstance();
        XmlDB::resetInstance();
        FS::reloadFileKey();
    }

    // Reads the save file again, as a restart of the game would.
    static void restart() {
        UserData::resetInstance();
        engine::AutoreleasePool::current().clear();
    }

    std::string path(const std::string& name) const { return dir_ + name; }

    // The names of the files in the folder, sorted.
    std::vector<std::string> folderFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

    std::string readFile(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    // The text XORed with the file key, as the save file holds it.
    static std::string scrambled(const std::string& text) {
        return scrambledWith(text, FS::fileKey().data());
    }

    std::string readSaveText() const { return scrambled(readFile("userdata.dat")); }

    // Whether one of the files kept aside beside the save file holds exactly these bytes.
    bool keptAsideByteForByte(const std::string& bytes) const {
        for (const std::string& kept : FS::keptAside(path("userdata.dat")))
            if (readFile(kept.substr(dir_.size())) == bytes) return true;
        return false;
    }
    void writeSaveText(const std::string& text) const {
        writeFile("userdata.dat", scrambled(text));
    }

    std::string dir_;
    std::vector<std::string> logLines_;
};
