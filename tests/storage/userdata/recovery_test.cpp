// Save files from which no root element can be read, and writes that do not complete.
#include <gtest/gtest.h>

#include <cerrno>

#include "storage/save_keys.h"
#include "tests/storage/file_faults.h"
#include "tests/storage/storage_fixture.h"

namespace {

struct UnreadableCase {
    const char* what;
    std::string text;  // before scrambling
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.what;
}

class UnreadableSaveTest : public StorageTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

const UnreadableCase kUnreadable[] = {
    {"empty file", ""},
    {"zero bytes", std::string(64, '\0')},
    {"no markup at all", "just some text"},
    {"a lone '<'", "<"},
    {"root named with a digit", "<1root><best>2</best></1root>"},
};

}  // namespace

TEST_P(UnreadableSaveTest, FreshRootStartsAndTheFileIsKeptAside) {
    writeSaveText(GetParam().text);
    UserData* data = UserData::getInstance();
    EXPECT_EQ(data->get_float(save_key::best, 0), 0);
    EXPECT_EQ(readFile("userdata.dat.bad.1"), scrambled(GetParam().text));
    EXPECT_EQ(logLines_.size(), 1u);

    data->set_float(9.5f, save_key::best);  // saving works again
    data->serialize();
    EXPECT_EQ(readSaveText(), "<root><best>9.5</best></root>");
    restart();
    EXPECT_EQ(UserData::getInstance()->get_float(save_key::best, 0), 9.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSaveTest, ::testing::ValuesIn(kUnreadable));

using InterruptedSaveTest = StorageTest;

TEST_F(InterruptedSaveTest, FailedSaveKeepsTheOldFileAndTheValuesInMemory) {
    UserData* data = UserData::getInstance();
    data->set_int(100, save_key::money);
    data->serialize();
    std::string before = readFile("userdata.dat");

    data->set_int(250, save_key::money);
    {
        FileFaults faults;
        faults.failAt(0, ENOSPC);  // the next save cannot complete
        data->serialize();
    }
    EXPECT_EQ(readFile("userdata.dat"), before);
    EXPECT_EQ(data->get_float(save_key::money, 0), 250.0f);

    data->serialize();  // the next successful save writes the value
    restart();
    EXPECT_EQ(UserData::getInstance()->get_float(save_key::money, 0), 250.0f);
}

TEST_F(InterruptedSaveTest, TemporariesOfAKilledSaveAreRemovedAtTheNextStart) {
    writeSaveText("<root><money>5</money></root>");
    writeFile("userdata.dat.tmp-4242-0", "half a save");
    writeFile("userdata.dat.bad.3.tmp-4242-1", "half a copy");
    writeFile("analytics.log.tmp-4242-2", "not ours");
    EXPECT_EQ(UserData::getInstance()->get_float(save_key::money, 0), 5.0f);
    EXPECT_EQ(folderFiles(),
              (std::vector<std::string>{"analytics.log.tmp-4242-2", "userdata.dat"}));
}
