// Adapters of each parser for the XML benchmarks. Peers are Debian's packages, linked into
// the benchmark only.
#include "bench/xml/xml_libraries.h"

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

void ours_serialise(benchmark::State& state, const std::string& text) {
    std::string copy = text;
    xtree_t doc = xtree_parse_str(copy.data(), copy.size());
    for (auto _ : state) {
        char* out = xtree_toxml(doc);
        benchmark::DoNotOptimize(out);
        free(out);
    }
    xtree_free(doc);
}

constexpr unsigned kPugiFlags = pugi::parse_default | pugi::parse_ws_pcdata;

void pugi_parse(char* buf, size_t n) {
    pugi::xml_document doc;
    doc.load_buffer_inplace(buf, n, kPugiFlags, pugi::encoding_utf8);
    benchmark::DoNotOptimize(doc.first_child());
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

void pugi_serialise(benchmark::State& state, const std::string& text) {
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size(), kPugiFlags, pugi::encoding_utf8);
    for (auto _ : state) {
        StringWriter writer;
        doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
        benchmark::DoNotOptimize(writer.out.data());
    }
}

void tinyxml2_parse(char* buf, size_t n) {
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    doc.Parse(buf, n);
    benchmark::DoNotOptimize(doc.RootElement());
}

void tinyxml2_serialise(benchmark::State& state, const std::string& text) {
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    doc.Parse(text.data(), text.size());
    for (auto _ : state) {
        tinyxml2::XMLPrinter printer(nullptr, true);
        doc.Print(&printer);
        benchmark::DoNotOptimize(printer.CStr());
    }
}

void expat_parse(char* buf, size_t n) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_Parse(parser, buf, int(n), 1);
    XML_ParserFree(parser);
}

void libxml2_parse(char* buf, size_t n) {
    xmlDocPtr doc = xmlReadMemory(buf, int(n), "bench.xml", nullptr, XML_PARSE_NONET);
    xmlFreeDoc(doc);
}

void libxml2_serialise(benchmark::State& state, const std::string& text) {
    xmlDocPtr doc =
        xmlReadMemory(text.data(), int(text.size()), "bench.xml", nullptr, XML_PARSE_NONET);
    for (auto _ : state) {
        xmlChar* out = nullptr;
        int size = 0;
        xmlDocDumpMemory(doc, &out, &size);
        benchmark::DoNotOptimize(out);
        xmlFree(out);
    }
    xmlFreeDoc(doc);
}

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
        {"ours", true, ours_parse, ours_serialise},
        {"pugixml", true, pugi_parse, pugi_serialise},
        {"tinyxml2", false, tinyxml2_parse, tinyxml2_serialise},
        {"expat", false, expat_parse, nullptr},
        {"libxml2", false, libxml2_parse, libxml2_serialise},
        {"memchr", false, memchr_scan, nullptr},
    };
    return all;
}

}  // namespace xml_bench
