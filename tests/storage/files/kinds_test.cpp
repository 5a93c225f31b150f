// Document kinds, existence and whole-file reads.
#include <gtest/gtest.h>

#include <cstdlib>

#include "storage/fs.h"
#include "tests/storage/storage_fixture.h"

TEST(DocumentKind, OnlyNamesHoldingUserdataAreScrambled) {
    struct Case {
        const char* path;
        bool plain;
    } cases[] = {
        {"texts", true},
        {"game", true},
        {"/data/files/userdata", false},
        {"/data/userdata/settings", false},  // a folder part counts too
        {"my_userdata_backup", false},
        {"UserData", true},  // the match is case-sensitive
        {"user data", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isXML(c.path), c.plain) << c.path;
}

using FilesTest = StorageTest;

TEST_F(FilesTest, SaveNameExistsOnlyAsScrambledFile) {
    std::string save = path("userdata");
    writeFile("userdata.xml", "<root></root>");
    EXPECT_FALSE(FS::xmlFileExists(save.c_str()));
    writeFile("userdata.dat", "x");
    EXPECT_TRUE(FS::xmlFileExists(save.c_str()));
}

TEST_F(FilesTest, PlainNameExistsAsXmlOrDatFile) {
    EXPECT_FALSE(FS::xmlFileExists("texts"));
    writeFile("texts.xml", "<t></t>");
    EXPECT_TRUE(FS::xmlFileExists("texts"));  // found through the search path
    writeFile("game.dat", "x");
    EXPECT_TRUE(FS::xmlFileExists("game"));
    EXPECT_FALSE(FS::xmlFileExists(nullptr));
}

TEST_F(FilesTest, GetFileDataReadsWholeFileThroughSearchPath) {
    std::string bytes("a\0b\xff", 4);
    writeFile("blob.bin", bytes);
    size_t size = 99;
    unsigned char* data = FS::getFileData("blob.bin", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), bytes);
    EXPECT_EQ(data[size], 0);  // terminated past the end
    std::free(data);
}

TEST_F(FilesTest, MissingFilesGiveNullWithoutNotice) {
    auto* files = engine::FileUtils::getInstance();
    files->setPopupNotify(true);
    size_t size = 5;
    EXPECT_EQ(FS::getFileData("absent.bin", &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(FS::parseXmlFile("absent"), nullptr);
    EXPECT_EQ(FS::decodeXmlFile(path("userdata").c_str()), nullptr);
    EXPECT_EQ(FS::getXmlFileAsText("absent"), nullptr);
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
    EXPECT_TRUE(files->isPopupNotify());  // switched back on afterwards
}

TEST_F(FilesTest, PresentButUnreadableSaveFileGivesNamelessRoot) {
    std::filesystem::create_directory(path("userdata.dat"));  // exists, but cannot be read
    xtree* doc = FS::decodeXmlFile(path("userdata").c_str());
    ASSERT_NE(doc, nullptr);  // null stands for a missing file only
    EXPECT_EQ(doc->name, nullptr);
    EXPECT_STREQ(xtree_error(doc), "[error near line 1]: root tag missing");
    xtree_free(doc);
}

TEST_F(FilesTest, PlainDocumentParsesAndKeepsPartialTreeOnFault) {
    writeFile("game.xml", std::string("<game><speed>3</speed></game>\0\0", 32));
    xtree* game = FS::parseXmlFile("game");
    ASSERT_NE(game, nullptr);
    EXPECT_STREQ(xtree_error(game), "");
    EXPECT_STREQ(xtree_child(game, "speed")->text, "3");
    xtree_free(game);

    writeFile("game.xml", "<game><speed>3</speed><broken");
    game = FS::parseXmlFile("game");
    ASSERT_NE(game, nullptr);
    EXPECT_STRNE(xtree_error(game), "");
    EXPECT_NE(xtree_child(game, "speed"), nullptr);
    xtree_free(game);
}
