// Fuzz target for the save file's whole load path: the bytes, scrambled with the file key,
// become the save file on disk, so the game reads them as they are (random bytes stand for a
// file written with another key); the store loads it (repair, parse, keeping aside), every
// key is read, one is changed and saved, and the store is loaded again. Checked after each
// input:
//   - the file's original bytes are still in the folder, in place or kept aside;
//   - no float reads as NaN or infinity;
//   - the file the game wrote reads back without a fault and with every value unchanged.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "storage/fs.h"
#include "storage/fs_internal.h"
#include "storage/kept_aside.h"
#include "storage/save_keys.h"
#include "storage/user_data.h"

namespace {

namespace fs = std::filesystem;

const char* const kKeys[] = {
    save_key::help,         save_key::music, save_key::sfx, save_key::best,
    save_key::total,        save_key::money, save_key::egg, save_key::purchased,
    save_key::lastGiftTime, "OtherGame",     "a",           "root"};

std::string folder;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void fail(const char* what, const std::string& detail = "") {
    std::fprintf(stderr, "save_fuzz: %s %s\n", what, detail.c_str());
    std::abort();
}

std::vector<std::string> values() {
    std::vector<std::string> texts;
    UserData* data = UserData::getInstance();
    for (const char* key : kKeys) {
        engine::String* text = data->get_string(key, nullptr);
        texts.push_back(text ? text->getCString() : "(none)");
        if (!std::isfinite(data->get_float(key, 0))) fail("a float is not finite:", key);
        data->get_int(key, 0);
        data->get_long(key, 0);
        data->get_bool(key, false);
    }
    data->get_bool_from_array("a", false, "root");
    return texts;
}

bool originalIsKept(const std::string& file, const std::string& bytes) {
    if (fs::exists(file) && readFile(file) == bytes) return true;
    for (const std::string& kept : FS::keptAside(file))
        if (readFile(kept) == bytes) return true;
    return false;
}

void emptyFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        fs::remove(entry.path(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // tmpfs when there is one: every save flushes to the disk twice.
    std::string base =
        fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
    std::string pattern = base + "/tindra-save-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) fail("no temporary folder");
    folder = pattern + "/";
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::FileUtils::getInstance()->setSearchPaths({folder});
    engine::setLogToStandardError(false);
    std::atexit([] { fs::remove_all(folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    emptyFolder();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    FS::xorData(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    std::string file = folder + "userdata.dat";
    std::ofstream(file, std::ios::binary) << bytes;

    UserData::resetInstance();
    std::vector<std::string> loaded = values();
    if (!originalIsKept(file, bytes)) fail("the original bytes are gone");

    UserData::getInstance()->set_int(1, "OtherGame");
    UserData::getInstance()->serialize();
    loaded = values();
    UserData::resetInstance();
    FS::DecodeReport report;
    xtree* reread = FS::decodeXmlFile((folder + "userdata").c_str(), report);
    if (!reread || report.damaged) fail("the game's own save does not read back");
    xtree_free(reread);
    if (values() != loaded) fail("a value changed through a save and a restart");

    UserData::resetInstance();
    engine::AutoreleasePool::current().clear();
    return 0;
}
