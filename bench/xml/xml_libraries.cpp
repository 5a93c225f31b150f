// Adapters of each parser for the XML benchmarks. Peers are Debian's packages, linked into
// the benchmark only.
#include "bench/xml/xml_libraries.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "storage/xtree.h"

namespace xml_bench {

namespace {

void ours_parse(char* buf, size_t n) {
    xtree_free(xtree_parse_str(buf, n));
}

struct OursTree {
    std::string text;  // the tree points into it
    xtree_t doc;
};

const Writer kOursWriter = {
    [](const std::string& text) -> void* {
        auto* tree = new OursTree{text, nullptr};
        tree->doc = xtree_parse_str(tree->text.data(), tree->text.size());
        return tree;
    },
    [](void* tree) {
        char* out = xtree_toxml(static_cast<OursTree*>(tree)->doc);
        benchmark::DoNotOptimize(out);
        free(out);
    },
    [](void* tree) {
        xtree_free(static_cast<OursTree*>(tree)->doc);
        delete static_cast<OursTree*>(tree);
    },
};

constexpr unsigned kPugiKeepBlank = pugi::parse_default | pugi::parse_ws_pcdata;

template <unsigned kFlags>
void pugi_parse(char* buf, size_t n) {
    pugi::xml_document doc;
    doc.load_buffer_inplace(buf, n, kFlags, pugi::encoding_utf8);
    benchmark::DoNotOptimize(doc.first_child());
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

const Writer kPugiWriter = {
    [](const std::string& text) -> void* {
        auto* doc = new pugi::xml_document;
        doc->load_buffer(text.data(), text.size(), kPugiKeepBlank, pugi::encoding_utf8);
        return doc;
    },
    [](void* doc) {
        StringWriter writer;
        static_cast<pugi::xml_document*>(doc)->save(
            writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
        benchmark::DoNotOptimize(writer.out.data());
    },
    [](void* doc) { delete static_cast<pugi::xml_document*>(doc); },
};

void tinyxml2_parse(char* buf, size_t n) {
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    doc.Parse(buf, n);
    benchmark::DoNotOptimize(doc.RootElement());
}

const Writer kTinyxml2Writer = {
    [](const std::string& text) -> void* {
        auto* doc = new tinyxml2::XMLDocument(true, tinyxml2::PRESERVE_WHITESPACE);
        doc->Parse(text.data(), text.size());
        return doc;
    },
    [](void* doc) {
        tinyxml2::XMLPrinter printer(nullptr, true);
        static_cast<tinyxml2::XMLDocument*>(doc)->Print(&printer);
        benchmark::DoNotOptimize(printer.CStr());
    },
    [](void* doc) { delete static_cast<tinyxml2::XMLDocument*>(doc); },
};

void expat_parse(char* buf, size_t n) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_Parse(parser, buf, int(n), 1);
    XML_ParserFree(parser);
}

void libxml2_parse(char* buf, size_t n) {
    xmlDocPtr doc = xmlReadMemory(buf, int(n), "bench.xml", nullptr, XML_PARSE_NONET);
    xmlFreeDoc(doc);
}

const Writer kLibxml2Writer = {
    [](const std::string& text) -> void* {
        return xmlReadMemory(text.data(), int(text.size()), "bench.xml", nullptr, XML_PARSE_NONET);
    },
    [](void* doc) {
        xmlChar* out = nullptr;
        int size = 0;
        xmlDocDumpMemory(static_cast<xmlDocPtr>(doc), &out, &size);
        benchmark::DoNotOptimize(out);
        xmlFree(out);
    },
    [](void* doc) { xmlFreeDoc(static_cast<xmlDocPtr>(doc)); },
};

// The floor: finding every '<' and nothing else.
void memchr_scan(char* buf, size_t n) {
    size_t count = 0;
    for (const char* p = buf; (p = static_cast<const char*>(memchr(p, '<', buf + n - p))); p++)
        count++;
    benchmark::DoNotOptimize(count);
}

}  // namespace

const std::vector<Library>& libraries() {
    static const std::vector<Library> all = {
        {"ours", "in place, keeps blank text", true, true, ours_parse, &kOursWriter},
        {"pugixml", "in place, keeps blank text", true, true, pugi_parse<kPugiKeepBlank>,
         &kPugiWriter},
        {"pugixml-noblank", "in place, drops blank text", true, false,
         pugi_parse<pugi::parse_default>, nullptr},
        {"tinyxml2", "copies, keeps blank text", false, true, tinyxml2_parse, &kTinyxml2Writer},
        {"expat", "events only, no tree", false, false, expat_parse, nullptr},
        {"libxml2", "copies, keeps blank text", false, true, libxml2_parse, &kLibxml2Writer},
        {"memchr", "finds each '<', nothing more", false, false, memchr_scan, nullptr},
    };
    return all;
}

const Library* find_library(const std::string& name) {
    for (const Library& lib : libraries())
        if (name == lib.name) return &lib;
    return nullptr;
}

const Library& reference_library() {
    return *find_library("pugixml");
}

}  // namespace xml_bench
