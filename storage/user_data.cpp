// The save file store's life: loading (with recovery from an unreadable file), saving,
// reset and the diagnostic check.
#include "storage/user_data.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "storage/atomic_file.h"
#include "storage/fs.h"
#include "storage/fs_internal.h"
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
    removeStaleTemporaries(FS::documentPath(path_.c_str()));  // left by a save killed half-way
    if (!FS::xmlFileExists(path_.c_str())) {
        doc_ = xml_new(kRootName);
        return;
    }
    doc_ = FS::decodeXmlFile(path_.c_str());
    if (hasRootElement(doc_)) return;
    xml_free(doc_);
    doc_ = xml_new(kRootName);
    setAsideUnreadableFile();
}

// A file without a readable root element holds no value; keeping it in place would have
// it overwritten, so it moves aside for diagnosis and saving starts afresh.
void UserData::setAsideUnreadableFile() {
    std::string file = FS::documentPath(path_.c_str());
    std::string aside = file + ".bad";
    if (std::rename(file.c_str(), aside.c_str()) == 0)
        engine::log("save file %s has no readable root element; kept as %s, starting afresh",
                    file.c_str(), aside.c_str());
    else
        engine::log("save file %s has no readable root element; starting afresh", file.c_str());
}

void UserData::serialize() {
    if (doc_) FS::encodeXmlFile(path_.c_str(), doc_);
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
