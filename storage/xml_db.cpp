// Loading, caching and reloading the shipped documents.
#include "storage/xml_db.h"

#include <memory>

#include "engine/core/file_utils.h"
#include "storage/fs.h"
#include "storage/xml_nav.h"

namespace {

// Keeps one parsed tree per known document in a slot indexed by its enum value. getDoc fills an
// empty slot on demand, while ReloadAll refills just the slots already filled. Both take the file
// name from documentName, whose null result marks an unknown value.
const char* documentName(int file) {
    switch (file) {
        case XML_DB_GAME:
            return "game";
        case XML_DB_TEXTS:
            return "texts";
        default:
            return nullptr;
    }
}

std::unique_ptr<XmlDB>& instance() {
    static std::unique_ptr<XmlDB> db;
    return db;
}

}  // namespace

engine::String* getList(XmlDBFile file) {
    const char* name = documentName(file);
    return name ? engine::String::create(name) : nullptr;
}

XmlDB* XmlDB::getInstance() {
    if (!instance()) instance().reset(new XmlDB());
    return instance().get();
}

void XmlDB::resetInstance() {
    instance().reset();
}

XmlDB::~XmlDB() {
    for (xtree* doc : docs_)
        xml_free(doc);
}

xtree* XmlDB::getDoc(XmlDBFile file) {
    const char* name = documentName(file);
    // Must stay ahead of the indexing: docs_ has two slots and only values 0 and 1 have names, so
    // 7 leaves here.
    if (!name) return nullptr;
    xtree*& doc = docs_[file];
    if (!doc) doc = FS::parseXmlFile(name);
    return doc;
}

xtree* XmlDB::parseXmlFile(const char* name) {
    return name ? FS::parseXmlFile(name) : nullptr;
}

xtree* XmlDB::ReloadAll() {
    engine::FileUtils::getInstance()->purgeCachedEntries();
    for (int file = 0; file < kFileCount; ++file) {
        if (!docs_[file]) continue;
        xml_free(docs_[file]);
        // A failed load leaves the slot null, so the next getDoc tries again.
        docs_[file] = FS::parseXmlFile(documentName(file));
    }
    ++generation_;
    return docs_[XML_DB_TEXTS];
}
