// The save file store's life: loading (with recovery from an unreadable file), saving,
// reset and the diagnostic check.
#include "storage/user_data.h"

#include <cstring>
#include <memory>
#include <optional>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "storage/atomic_file.h"
#include "storage/fs.h"
#include "storage/fs_internal.h"
#include "storage/kept_aside.h"
#include "storage/xml_nav.h"

namespace {

constexpr const char* kFileName = "userdata";
constexpr const char* kRootName = "root";

std::unique_ptr<UserData>& instance() {
    static std::unique_ptr<UserData> store;
    return store;
}

bool hasRootElement(xtree* doc) {
    return doc && doc->name && *doc->name;
}

bool hasSaveRoot(xtree* doc) {
    return hasRootElement(doc) && std::strcmp(doc->name, kRootName) == 0;
}

}  // namespace

UserData* UserData::getInstance() {
    if (!instance()) instance().reset(new UserData());
    return instance().get();
}

void UserData::resetInstance() {
    instance().reset();
}

UserData::UserData() : path_(engine::FileUtils::getInstance()->getWritablePath() + kFileName) {
    load();
}

UserData::~UserData() {
    xml_free(doc_);
}

engine::String* UserData::getPath() const {
    return engine::String::create(path_);
}
engine::String* UserData::getFileName() const {
    return engine::String::create(kFileName);
}

void UserData::load() {
    std::string file = FS::documentPath(path_.c_str());
    removeStaleTemporaries(file);  // left by a save that was killed half-way
    if (!FS::xmlFileExists(path_.c_str())) {
        doc_ = xml_new(kRootName);
        return;
    }
    FS::DecodeReport report;
    doc_ = FS::decodeXmlFile(path_.c_str(), report);
    if (!report.damaged) return;
    // What the repair left of a damaged file is a save only when it still has the save's own
    // root; anything else (random bytes, another key, no root at all) holds no value.
    if (!hasSaveRoot(doc_)) {
        xml_free(doc_);
        doc_ = xml_new(kRootName);
        setAside(file, "has no readable save in it");
    } else if (!report.complete && !report.repairWrote) {
        // The next save replaces the file with the part that could be read.
        keepCopyAside(file, "can be read only in part");
    }
}

// A file that holds no value would be overwritten by the next save, so it moves aside for
// diagnosis and saving starts afresh. Should it stay where it is, this session saves nothing
// rather than overwrite it.
void UserData::setAside(const std::string& file, const char* why) {
    std::string aside = FS::moveAside(file);
    saving_ = !aside.empty();
    if (saving_)
        engine::log("save file %s %s; kept as %s, starting afresh", file.c_str(), why,
                    aside.c_str());
    else
        engine::log("save file %s %s and cannot be kept aside; starting afresh, saving nothing",
                    file.c_str(), why);
}

void UserData::keepCopyAside(const std::string& file, const char* why) {
    std::optional<std::string> bytes = FS::fileBytes(file);
    std::string aside = bytes ? FS::copyAside(file, *bytes) : "";
    saving_ = !aside.empty();
    if (saving_)
        engine::log("save file %s %s; the original is kept as %s", file.c_str(), why,
                    aside.c_str());
    else
        engine::log("save file %s %s and cannot be kept aside; saving nothing", file.c_str(), why);
}

void UserData::serialize() {
    if (doc_ && saving_) FS::encodeXmlFile(path_.c_str(), doc_);
}

void UserData::reset() {
    xml_free(doc_);
    doc_ = xml_new(kRootName);
    serialize();
}

void UserData::checkSavedData() {
    std::string scrambledFile = FS::documentPath(path_.c_str());
    bool scrambled = FS::xmlFileExists(path_.c_str());
    std::string file = scrambled ? scrambledFile : path_ + ".xml";
    size_t size = 0;
    unsigned char* bytes = FS::readPlainBytes(file, scrambled, &size);
    if (!bytes) return;
    bool failed = false;
    xtree* tree = xtree_create_with_buf(reinterpret_cast<char*>(bytes), size, &failed);
    if (failed) FS::printError(file.c_str(), tree, scrambled);
    xtree_free(tree);
}
