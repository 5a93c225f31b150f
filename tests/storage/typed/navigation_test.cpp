// Null-safe navigation, building, removal and file parsing of trees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "storage/xml_nav.h"
#include "tests/storage/storage_fixture.h"

namespace {

// root > a, b, a, c (in document order)
class NavigationTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        for (const char* name : {"a", "b", "a", "c"})
            xml_add_child(root_, name, 0);
    }
    void TearDown() override {
        xml_free(root_);
        StorageTest::TearDown();
    }
    std::string xml() {
        char* text = xml_toxml(root_);
        std::string result = text;
        std::free(text);
        return result;
    }
    xtree* root_ = xml_new("root");
};

}  // namespace

TEST_F(NavigationTest, LinksOfTheChains) {
    xtree* first = xml_child_first(root_);
    EXPECT_STREQ(first->name, "a");
    EXPECT_EQ(xml_child(root_, "a"), first);
    EXPECT_STREQ(xml_next(first)->name, "a");
    EXPECT_EQ(xml_idx(first, 1), xml_next(first));
    EXPECT_EQ(xml_idx(first, 2), nullptr);
    EXPECT_STREQ(xml_sibling(first)->name, "b");
    EXPECT_STREQ(xml_ordered(xml_ordered(first))->name, "a");
    EXPECT_STREQ(xml_idSibling(first, 2)->name, "c");
    EXPECT_EQ(xml_idSibling(first, 3), nullptr);
    EXPECT_EQ(xml_idSibling(first, -1), nullptr);  // taken as unsigned
    EXPECT_EQ(xml_idSibling(first, 0), first);
    EXPECT_STREQ(xml_lastSibling(first)->name, "c");
    EXPECT_EQ(xml_name(first)->str(), "a");
}

TEST_F(NavigationTest, NullTagsGiveNull) {
    EXPECT_EQ(xml_child(nullptr, "a"), nullptr);
    EXPECT_EQ(xml_child(root_, nullptr), nullptr);
    EXPECT_EQ(xml_child_first(nullptr), nullptr);
    EXPECT_EQ(xml_next(nullptr), nullptr);
    EXPECT_EQ(xml_sibling(nullptr), nullptr);
    EXPECT_EQ(xml_ordered(nullptr), nullptr);
    EXPECT_EQ(xml_idx(nullptr, 0), nullptr);
    EXPECT_EQ(xml_idSibling(nullptr, 0), nullptr);
    EXPECT_EQ(xml_lastSibling(nullptr), nullptr);
    EXPECT_EQ(xml_name(nullptr), nullptr);
    EXPECT_EQ(xml_new(nullptr), nullptr);
    EXPECT_EQ(xml_add_child(nullptr, "x", 0), nullptr);
    EXPECT_EQ(xml_add_child(root_, nullptr, 0), root_);  // adds nothing
    EXPECT_EQ(xml_error(nullptr), nullptr);
    xml_remove(nullptr);
    xml_free(nullptr);
    EXPECT_EQ(xml(), "<root><a></a><b></b><a></a><c></c></root>");
}

TEST_F(NavigationTest, AddedChildOwnsACopyOfItsName) {
    char name[] = "egg";
    xtree* egg = xml_add_child(root_, name, 0);
    std::strcpy(name, "hen");
    EXPECT_STREQ(egg->name, "egg");
    EXPECT_EQ(xml_child(root_, "egg"), egg);
}

TEST_F(NavigationTest, RemoveTakesOnlyTheTagAndItsSubtree) {
    xtree* b = xml_child(root_, "b");
    xml_add_child(b, "inner", 0);
    xml_remove(b);
    EXPECT_EQ(xml_child(root_, "b"), nullptr);
    EXPECT_EQ(xml(), "<root><a></a><a></a><c></c></root>");
    xml_remove(xml_child(root_, "a"));  // the second a stays reachable by name
    EXPECT_NE(xml_child(root_, "a"), nullptr);
    EXPECT_EQ(xml(), "<root><a></a><c></c></root>");
}

TEST_F(NavigationTest, ErrorTextOnlyForFailedParse) {
    EXPECT_EQ(xml_error(root_), nullptr);
    char bad[] = "<r>";
    xtree* broken = xtree_parse_str(bad, std::strlen(bad));
    ASSERT_NE(xml_error(broken), nullptr);
    EXPECT_EQ(xml_error(broken)->str(), "[error near line 1]: unclosed tag <r>");
    xml_free(broken);
}

TEST_F(NavigationTest, ParseFileFindsItThroughSearchPath) {
    writeFile("data.xml", "<data><n>5</n></data>\n");
    xtree* data = xml_parse_file("data.xml");
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(xml_child(data, "n")->text, "5");
    xml_free(data);
    EXPECT_EQ(xml_parse_file("absent.xml"), nullptr);
    EXPECT_EQ(xml_parse_file(nullptr), nullptr);
}
