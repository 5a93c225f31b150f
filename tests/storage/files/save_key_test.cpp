// The save-file key setting: its default, an override and invalid values.
#include <gtest/gtest.h>

#include <algorithm>

#include "storage/fs.h"
#include "storage/xml_nav.h"
#include "tests/storage/storage_fixture.h"

namespace {

std::string keyText() {
    const FS::FileKey& key = FS::fileKey();
    return {key.begin(), key.end()};
}

}  // namespace

using SaveKeyTest = StorageTest;

TEST_F(SaveKeyTest, BuiltInKeyIsSixteenPrintableBytesAndIsTheSettingsDefault) {
    std::string key = keyText();
    EXPECT_EQ(key.size(), 16u);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c < 0x7f; }));
    EXPECT_EQ(engine::settings::get(FS::kSaveKeySetting), key);
    FS::defineSaveKeySetting();  // again: still one entry
    const auto& all = engine::settings::all();
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const auto& s) { return s.name == FS::kSaveKeySetting; }),
              1);
}

TEST_F(SaveKeyTest, SettingChoosesTheKeyForWritesAndReads) {
    engine::settings::set(FS::kSaveKeySetting, "ABCDEFGHIJKLMNOP");
    FS::reloadFileKey();
    xtree* doc = xml_new("root");
    xml_add_child(doc, "egg", 0);
    FS::encodeXmlFile(path("userdata").c_str(), doc);
    xml_free(doc);

    std::string disk = readFile("userdata.dat");
    std::string text = "<root><egg></egg></root>";
    ASSERT_EQ(disk.size(), text.size());
    for (size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(disk[i] ^ text[i], "ABCDEFGHIJKLMNOP"[i % 16]) << i;
    xtree* back = FS::decodeXmlFile(path("userdata").c_str());
    EXPECT_NE(xtree_child(back, "egg"), nullptr);
    xml_free(back);
}

TEST_F(SaveKeyTest, InvalidSettingFallsBackToBuiltInKeyWithOneLogLine) {
    std::string builtIn = keyText();
    const char* invalid[] = {"short", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNO\t",
                             "ABCDEFGHIJKLMNO\xe9"};
    for (const char* value : invalid) {
        engine::settings::set(FS::kSaveKeySetting, value);
        FS::reloadFileKey();
        logLines_.clear();
        EXPECT_EQ(keyText(), builtIn) << value;
        EXPECT_EQ(keyText(), builtIn);  // read once: no second line
        EXPECT_EQ(logLines_.size(), 1u) << value;
    }
}
