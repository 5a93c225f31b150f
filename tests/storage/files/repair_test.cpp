// The one repair of a save file that does not parse: elements named with a leading digit go.
#include <gtest/gtest.h>

#include <cstring>

#include "storage/fs.h"
#include "storage/xml_nav.h"
#include "tests/storage/storage_fixture.h"

namespace {

struct RepairCase {
    const char* what;
    const char* damaged;
    const char* repaired;  // the file's text after the repair
    const char* error;     // of the second parse
    std::vector<const char*> keys;
};

const RepairCase kRepairCases[] = {
    {"one element among others",
     "<root><best>1</best><2048>2</2048><money>5</money></root>",
     "<root><best>1</best><money>5</money></root>",
     "",
     {"best", "money"}},
    {"two in a row",
     "<root><a>1</a><1x>2</1x><2y>3</2y><b>4</b></root>",
     "<root><a>1</a><b>4</b></root>",
     "",
     {"a", "b"}},
    {"nested in a valid element",
     "<root><a><7q>x</7q>y</a></root>",
     "<root><a>y</a></root>",
     "",
     {"a"}},
    {"nested elements go with it",
     "<root><1a><b>2</b></1a><c>3</c></root>",
     "<root><c>3</c></root>",
     "",
     {"c"}},
    {"no end tag: the rest goes",
     "<root><a>1</a><9z>2<b>3</b></root>",
     "<root><a>1</a>",
     "[error near line 1]: unclosed tag <root>",
     {"a"}},
};

void PrintTo(const RepairCase& c, std::ostream* os) {
    *os << c.what;
}

class RepairTest : public StorageTest, public ::testing::WithParamInterface<RepairCase> {};

}  // namespace

TEST_P(RepairTest, ScrambledSaveFileIsRepairedAndRewrittenScrambled) {
    const RepairCase& c = GetParam();
    writeSaveText(c.damaged);
    xtree* doc = FS::decodeXmlFile(path("userdata").c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(xtree_error(doc), c.error);
    EXPECT_STREQ(doc->name, "root");
    for (const char* key : c.keys)
        EXPECT_NE(xtree_child(doc, key), nullptr) << key;
    EXPECT_EQ(readSaveText(), c.repaired);
    xml_free(doc);
}

TEST_P(RepairTest, PlainFileIsRepairedInPlainText) {
    const RepairCase& c = GetParam();
    std::string damaged = std::string(c.damaged) + std::string(2, '\0');
    writeFile("doc.xml", damaged);
    FS::fixXml(path("doc.xml").c_str(), false);
    EXPECT_EQ(readFile("doc.xml").substr(0, std::strlen(c.repaired)), c.repaired);
}

INSTANTIATE_TEST_SUITE_P(Cases, RepairTest, ::testing::ValuesIn(kRepairCases));

using RepairEdgeTest = StorageTest;

TEST_F(RepairEdgeTest, LeadingLessThanIsNeverTakenForAnElement) {
    writeFile("doc.xml", "<1root><a></a></1root>");
    FS::fixXml(path("doc.xml").c_str(), false);
    EXPECT_EQ(readFile("doc.xml"), "<1root><a></a></1root>");
}

TEST_F(RepairEdgeTest, MissingOrEmptyFileIsLeftAlone) {
    FS::fixXml(path("absent.xml").c_str(), false);
    FS::fixXml(nullptr, true);
    EXPECT_FALSE(exists("absent.xml"));
    writeFile("empty.dat", "");
    FS::fixXml(path("empty.dat").c_str(), true);
    EXPECT_EQ(readFile("empty.dat"), "");
}

TEST_F(RepairEdgeTest, PrintErrorLogsWhereReadingStoppedAndChangesNothing) {
    std::string broken = "<root><best>1</best><2048>2</2048></root>";
    writeSaveText(broken);
    std::string before = readFile("userdata.dat");
    size_t size = 0;
    unsigned char* bytes = FS::getXmlFileAsText(path("userdata").c_str(), &size);
    xtree* tree = xtree_create_with_buf(reinterpret_cast<char*>(bytes), size, nullptr);
    logLines_.clear();
    FS::printError(path("userdata.dat").c_str(), tree, true);
    EXPECT_EQ(readFile("userdata.dat"), before);
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("userdata.dat"), std::string::npos);
    EXPECT_NE(logLines_[0].find("<2048>"), std::string::npos) << logLines_[0];
    EXPECT_NE(xtree_child(tree, "best"), nullptr);
    FS::printError(path("userdata.dat").c_str(), nullptr, true);
    FS::printError(nullptr, tree, true);
    EXPECT_EQ(logLines_.size(), 1u);
    xml_free(tree);
}

// Whatever is on disk, reading gives a tree (maybe nameless or partial) and never crashes.
TEST_F(RepairEdgeTest, DamagedSaveFilesNeverCrash) {
    const std::string damaged[] = {
        "",
        std::string(3, '\0'),
        "\xff\xfe<\0r\0",
        "<",
        "<root",
        "<root><a>",
        "</root>",
        "<<<<",
        "<1",
        "<root><1",
        "<root><a>1</a><1b>",
        "<root><a x='1>",
        "<root><a>1</a></b></root>",
        "<root>&#99999999999999999999;</root>",
        "<!DOCTYPE r [<!ENTITY a '&a;'>]><r>&a;</r>",
        "<root><a>\x01\x02\x03</a></root>",
    };
    for (const std::string& text : damaged) {
        writeSaveText(text);
        xtree* doc = FS::decodeXmlFile(path("userdata").c_str());
        ASSERT_NE(doc, nullptr) << text;
        xml_free(doc);
    }
}
