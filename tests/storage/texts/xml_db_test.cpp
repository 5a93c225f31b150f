// The shipped documents: names, loading once, retrying, reloading.
#include <gtest/gtest.h>

#include "tests/storage/texts/texts_fixture.h"

using XmlDBTest = TextsTest;

TEST_F(XmlDBTest, DocumentNames) {
    EXPECT_EQ(getList(XML_DB_GAME)->str(), "game");
    EXPECT_EQ(getList(XML_DB_TEXTS)->str(), "texts");
    EXPECT_EQ(getList(static_cast<XmlDBFile>(2)), nullptr);
    EXPECT_EQ(getList(static_cast<XmlDBFile>(-1)), nullptr);
}

TEST_F(XmlDBTest, DocumentIsLoadedOnceAndKept) {
    XmlDB* db = XmlDB::getInstance();
    xtree* texts = db->getDoc(XML_DB_TEXTS);
    ASSERT_NE(texts, nullptr);
    EXPECT_STREQ(texts->name, "texts");
    std::filesystem::remove(path("texts.xml"));
    EXPECT_EQ(db->getDoc(XML_DB_TEXTS), texts);  // not read again
    EXPECT_EQ(db->getDoc(static_cast<XmlDBFile>(2)), nullptr);
    EXPECT_EQ(db->getDoc(static_cast<XmlDBFile>(-1)), nullptr);
}

TEST_F(XmlDBTest, MissingDocumentIsTriedAgainOnTheNextCall) {
    XmlDB* db = XmlDB::getInstance();
    EXPECT_EQ(db->getDoc(XML_DB_GAME), nullptr);
    writeFile("game.xml", "<game><speed>3</speed></game>");
    xtree* game = db->getDoc(XML_DB_GAME);
    ASSERT_NE(game, nullptr);
    EXPECT_STREQ(xtree_child(game, "speed")->text, "3");
}

TEST_F(XmlDBTest, ReloadReadsLoadedDocumentsAgainAndLeavesOthersUnloaded) {
    XmlDB* db = XmlDB::getInstance();
    db->getDoc(XML_DB_TEXTS);
    writeFile("texts.xml", "<texts2></texts2>");
    writeFile("game.xml", "<game></game>");
    unsigned generation = db->generation();
    xtree* texts = db->ReloadAll();
    ASSERT_NE(texts, nullptr);
    EXPECT_STREQ(texts->name, "texts2");
    EXPECT_EQ(db->getDoc(XML_DB_TEXTS), texts);
    EXPECT_NE(db->generation(), generation);
    XmlDB::resetInstance();
    EXPECT_EQ(XmlDB::getInstance()->ReloadAll(), nullptr);  // nothing loaded: nothing read
}

TEST_F(XmlDBTest, ParseXmlFileGivesAnUnkeptDocument) {
    XmlDB* db = XmlDB::getInstance();
    EXPECT_EQ(db->parseXmlFile(nullptr), nullptr);
    EXPECT_EQ(db->parseXmlFile("absent"), nullptr);
    xtree* texts = db->parseXmlFile("texts");
    ASSERT_NE(texts, nullptr);
    EXPECT_NE(texts, db->getDoc(XML_DB_TEXTS));
    xtree_free(texts);
}
