// The read-only XML documents shipped with the app, loaded on first use and kept for the
// life of the process.
#pragma once

#include <array>

#include "engine/core/engine_string.h"
#include "storage/xtree.h"

enum XmlDBFile : int {
    XML_DB_GAME = 0,   // "game.xml"
    XML_DB_TEXTS = 1,  // "texts.xml", the localised texts
};

// The document's name without extension; null for an unknown value.
engine::String* getList(XmlDBFile file);

class XmlDB {
public:
    static XmlDB* getInstance();
    // Frees the documents so that the next getInstance starts with none loaded.
    static void resetInstance();

    // The loaded document, loading it on first use; null for an unknown value or a missing
    // file (which is tried again on the next call).
    xtree* getDoc(XmlDBFile file);
    // A plain document by name, not kept; null for a null name or a missing file.
    xtree* parseXmlFile(const char* name);
    // Forgets the file search cache and reloads every loaded document; returns the texts
    // document (or null when it is not loaded). Trees handed out before are freed.
    xtree* ReloadAll();
    // Changes whenever ReloadAll replaces the documents, so holders of pointers into them
    // know to look again.
    unsigned generation() const { return generation_; }

    ~XmlDB();
    XmlDB(const XmlDB&) = delete;
    XmlDB& operator=(const XmlDB&) = delete;

private:
    XmlDB() = default;
    static constexpr int kFileCount = 2;
    std::array<xtree*, kFileCount> docs_{};
    unsigned generation_ = 0;
};
