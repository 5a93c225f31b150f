// Writing and reading whole documents: plain and scrambled bytes on disk, round trips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "storage/fs.h"
#include "storage/xml_nav.h"
#include "storage/xml_write.h"
#include "tests/storage/storage_fixture.h"

namespace {

// A document long enough that the key repeats several times.
xtree* sampleDocument() {
    xtree* root = xml_new("root");
    xml_set_txt_float(xml_add_child(root, "best", 0), 12.25f);
    xml_set_txt_int(xml_add_child(root, "money", 0), 150);
    xml_set_txt_copy(xml_add_child(root, "purchased", 0), "1 4 7 & <9>");
    return root;
}

std::string serialised(xtree* tree) {
    char* text = xml_toxml(tree);
    std::string result(text);
    std::free(text);
    return result;
}

}  // namespace

using ScrambledFileTest = StorageTest;

TEST_F(ScrambledFileTest, PlainFileIsTextAndTwoZeroBytes) {
    xtree* doc = sampleDocument();
    std::string text = serialised(doc);
    FS::encodeXmlFile(path("game").c_str(), doc);
    EXPECT_EQ(readFile("game.xml"), text + std::string(2, '\0'));
    xml_free(doc);
}

TEST_F(ScrambledFileTest, SaveFileIsTextXoredWithRepeatingKey) {
    xtree* doc = sampleDocument();
    std::string text = serialised(doc);
    ASSERT_GT(text.size(), 40u);
    FS::encodeXmlFile(path("userdata").c_str(), doc);
    std::string disk = readFile("userdata.dat");
    ASSERT_EQ(disk.size(), text.size());  // no header, trailer or terminator
    const FS::FileKey& key = FS::fileKey();
    for (size_t i = 0; i < text.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(disk[i] ^ text[i]), key[i % 16]) << "byte " << i;
    // bytes 0 and 16 go with the same key byte
    EXPECT_EQ(disk[0] ^ text[0], disk[16] ^ text[16]);
    EXPECT_EQ(disk.find("<root>"), std::string::npos);
    xml_free(doc);
}

TEST_F(ScrambledFileTest, SaveFileRoundTripsToSameText) {
    xtree* doc = sampleDocument();
    std::string text = serialised(doc);
    FS::encodeXmlFile(path("userdata").c_str(), doc);
    xml_free(doc);

    xtree* back = FS::decodeXmlFile(path("userdata").c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(xtree_error(back), "");
    EXPECT_EQ(serialised(back), text);
    xml_free(back);

    size_t size = 0;
    unsigned char* plain = FS::getXmlFileAsText(path("userdata").c_str(), &size);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), size), text);
    std::free(plain);
}

TEST_F(ScrambledFileTest, XorIsItsOwnInverse) {
    unsigned char bytes[40];
    for (int i = 0; i < 40; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7);
    unsigned char copy[40];
    std::memcpy(copy, bytes, sizeof bytes);
    EXPECT_EQ(FS::xorData(bytes, sizeof bytes), bytes + sizeof bytes);
    EXPECT_NE(std::memcmp(bytes, copy, sizeof bytes), 0);
    FS::xorData(bytes, sizeof bytes);
    EXPECT_EQ(std::memcmp(bytes, copy, sizeof bytes), 0);
    EXPECT_EQ(FS::xorData(nullptr, 3), nullptr);
}

TEST_F(ScrambledFileTest, NothingWrittenForMissingNameOrTree) {
    xtree* doc = sampleDocument();
    FS::encodeXmlFile(nullptr, doc);
    FS::encodeXmlFile("", doc);
    FS::encodeXmlFile(path("userdata").c_str(), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
    xml_free(doc);
}

TEST_F(ScrambledFileTest, NamelessRootNeverWipesTheFile) {
    xtree* doc = sampleDocument();
    FS::encodeXmlFile(path("userdata").c_str(), doc);
    xml_free(doc);
    std::string before = readFile("userdata.dat");
    xtree* nameless = xtree_new(nullptr);
    FS::encodeXmlFile(path("userdata").c_str(), nameless);
    EXPECT_EQ(readFile("userdata.dat"), before);
    EXPECT_EQ(logLines_.size(), 1u);
    xml_free(nameless);
}
