// Replacing a file all or nothing: a write that fails at any step leaves the old file whole.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "storage/atomic_file.h"
#include "storage/fs.h"
#include "storage/xml_nav.h"
#include "storage/xml_write.h"
#include "tests/storage/file_faults.h"
#include "tests/storage/storage_fixture.h"
#include "tests/support/file_size_limit.h"

namespace {

using testing_support::FileSizeLimit;

xtree* documentWithText(const std::string& text) {
    xtree* root = xml_new("root");
    xml_set_txt_copy(xml_add_child(root, "purchased", 0), text.c_str());
    return root;
}

}  // namespace

using AtomicWriteTest = StorageTest;

// The order is what makes the write survive a crash or a power cut: the new bytes are on the
// disk before the rename puts them in place, and the rename is on the disk before the call
// returns.
TEST_F(AtomicWriteTest, WritesATemporaryBesideTheFileFlushesItThenRenamesIt) {
    std::string file = path("f.bin");
    ASSERT_TRUE(writeFileAtomically(file, "old", 3));
    FileFaults faults;
    ASSERT_TRUE(writeFileAtomically(file, "new!", 4));
    EXPECT_EQ(faults.calls(), (std::vector<std::string>{
                                  "open(f.bin.tmp-*)", "write(f.bin.tmp-*)", "fsync(f.bin.tmp-*)",
                                  "close(f.bin.tmp-*)", "rename(f.bin.tmp-* -> f.bin)",
                                  "open(folder)", "fsync(folder)", "close(folder)"}));
    EXPECT_EQ(readFile("f.bin"), "new!");
    EXPECT_EQ(folderFiles(), std::vector<std::string>{"f.bin"});
}

TEST_F(AtomicWriteTest, WriteCutShortByFullDiskKeepsOldSaveFile) {
    std::string save = path("userdata");
    xtree* small = documentWithText("1 2");
    FS::encodeXmlFile(save.c_str(), small);
    std::string before = readFile("userdata.dat");

    xtree* big = documentWithText(std::string(64 * 1024, '7'));
    {
        FileSizeLimit limit(4096);  // the new file stops after 4 KB
        FS::encodeXmlFile(save.c_str(), big);
    }
    EXPECT_EQ(readFile("userdata.dat"), before);
    EXPECT_EQ(folderFiles(), std::vector<std::string>{"userdata.dat"});
    EXPECT_EQ(logLines_.size(), 1u);

    FS::encodeXmlFile(save.c_str(), big);  // with room again the write goes through
    EXPECT_EQ(readFile("userdata.dat").size(),
              std::strlen("<root><purchased></purchased></root>") + 64 * 1024);
    xml_free(small);
    xml_free(big);
}

TEST_F(AtomicWriteTest, UnwritableTemporaryKeepsOldFile) {
    std::string file = path("f.bin");
    ASSERT_TRUE(writeFileAtomically(file, "old", 3));
    FileFaults faults;
    faults.failAt(0, EACCES);  // the temporary cannot be created
    EXPECT_FALSE(writeFileAtomically(file, "new", 3));
    EXPECT_EQ(readFile("f.bin"), "old");
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find(file), std::string::npos);
    EXPECT_NE(logLines_[0].find("open failed: Permission denied"), std::string::npos);
}

TEST_F(AtomicWriteTest, FolderThatDoesNotExistFailsCleanly) {
    EXPECT_FALSE(writeFileAtomically(path("no/such/folder/f.bin"), "x", 1));
    EXPECT_EQ(logLines_.size(), 1u);
}
