// The text table: built from the texts document's entries, looked up with fallbacks.
#include "storage/stringss.h"

#include <memory>

#include "storage/xml_db.h"
#include "storage/xml_nav.h"

namespace {

std::unique_ptr<Stringss>& instance() {
    static std::unique_ptr<Stringss> texts;
    return texts;
}

}  // namespace

Stringss* Stringss::getInstance() {
    if (!instance()) instance().reset(new Stringss());
    return instance().get();
}

void Stringss::resetInstance() {
    instance().reset();
}

Stringss::Stringss() : language_(currentLanguage()) {
    buildTable();
}

// Each child of the root is one entry, keyed by its "id"; a later id replaces an earlier.
void Stringss::buildTable() {
    entries_.clear();
    XmlDB* db = XmlDB::getInstance();
    generation_ = db->generation();
    for (xtree* entry = xml_child_first(db->getDoc(XML_DB_TEXTS)); entry; entry = entry->ordered)
        if (const char* id = xtree_attr(entry, "id")) entries_[id] = entry;
}

// The table points into the texts document, so a reload of that document rebuilds it.
void Stringss::followReloads() {
    if (XmlDB::getInstance()->generation() != generation_) buildTable();
}

const char* Stringss::getString(const char* key, const char* language) {
    if (!key || !language) return nullptr;
    followReloads();
    auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    xtree* text = xml_child(found->second, language);
    return text ? text->text : nullptr;
}

const char* Stringss::getString(const char* key) {
    if (const char* text = getString(key, language_.c_str())) return text;
    if (const char* text = getString(key, defaultLanguage_.c_str())) return text;
    return key;
}

void Stringss::setLanguage(const char* code) {
    if (code) language_ = code;
}

const char* Stringss::getCorrectStr(int count, const char* one, const char* few, const char* many) {
    int lastTwo = count % 100;
    if (lastTwo >= 11 && lastTwo <= 19) return many;
    switch (count % 10) {
        case 1:
            return one;
        case 2:
        case 3:
        case 4:
            return few;
        default:
            return many;
    }
}
