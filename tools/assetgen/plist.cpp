// Property-list text and file writing.
#include "tools/assetgen/plist.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace assetgen {

// Builds an XML property list as one growing string, and formats the numbers, points and colours
// that go into it. The constructor opens the root dict, the typed methods append indented key and
// value lines, and text() adds the closing tags to a copy. Each beginDict needs its endDict before
// text() is called, since text() closes the root dict only.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    // The point stops the stripping, so 100 goes from "100.0000" to "100." and keeps its own
    // zeros.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 rounds to "-0.0000" and would otherwise come out as "-0".
    if (s == "-0") s = "0";
    return s;
}

std::string pointText(double x, double y) {
    return "{" + number(x) + "," + number(y) + "}";
}

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
           std::to_string(h) + "}}";
}

std::string colorText(float r, float g, float b, float a) {
    return "{" + number(r) + "," + number(g) + "," + number(b) + "," + number(a) + "}";
}

// Quotes pass unchanged, as the result is placed between tags and not in attributes. Text that is
// already escaped gets escaped again.
std::string xmlEscaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

Plist::Plist() {
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
}

void Plist::line(const std::string& s) {
    out_ += std::string(depth_ * 2, ' ') + s + "\n";
}

void Plist::beginDict(const std::string& key) {
    if (!key.empty()) line("<key>" + xmlEscaped(key) + "</key>");
    line("<dict>");
    ++depth_;
}

void Plist::endDict() {
    // The depth drops first so that the closing tag lines up with its opening one.
    --depth_;
    line("</dict>");
}

void Plist::string(const std::string& key, const std::string& value) {
    line("<key>" + xmlEscaped(key) + "</key><string>" + xmlEscaped(value) + "</string>");
}

void Plist::integer(const std::string& key, long value) {
    line("<key>" + xmlEscaped(key) + "</key><integer>" + std::to_string(value) + "</integer>");
}

void Plist::real(const std::string& key, double value) {
    line("<key>" + xmlEscaped(key) + "</key><real>" + number(value) + "</real>");
}

void Plist::boolean(const std::string& key, bool value) {
    line("<key>" + xmlEscaped(key) + "</key>" + (value ? "<true/>" : "<false/>"));
}

std::string Plist::text() const {
    return out_ + "</dict>\n</plist>\n";
}

bool writeTextFile(const std::string& path, const std::string& text) {
    std::error_code ec;
    // The error is ignored here: if the folder is really missing, opening the file fails and is
    // reported below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream f(path, std::ios::binary);
    f << text;
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
