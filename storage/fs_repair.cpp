// Reading the save file with its one repair: drop elements whose names start with a digit,
// log where the text stops being readable, parse again.
#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "storage/atomic_file.h"
#include "storage/fs.h"
#include "storage/fs_internal.h"

namespace FS {
namespace {

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Removes each element named with a leading digit, together with its content; one without
// an end tag takes the rest of the text with it.
void removeDigitNamedElements(std::string& text) {
    size_t from = 1;  // a '<' at the very start is the root's and is never considered
    while (true) {
        size_t open = text.find('<', from);
        if (open == std::string::npos) return;
        if (open + 1 >= text.size() || !isAsciiDigit(text[open + 1])) {
            from = open + 1;
            continue;
        }
        size_t close = text.find('>', open + 1);
        std::string name = text.substr(
            open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        std::string endTag = "</" + name + ">";
        size_t end = close == std::string::npos ? close : text.find(endTag, close + 1);
        if (end == std::string::npos) {
            text.erase(open);
            return;
        }
        text.erase(open, end + endTag.size() - open);
        from = open;  // the next element may start right where this one was
    }
}

std::string fileText(const char* fullPath, bool scrambled) {
    size_t size = 0;
    unsigned char* bytes = readPlainBytes(fullPath, scrambled, &size);
    if (!bytes) return {};
    std::string text(reinterpret_cast<char*>(bytes), size);
    std::free(bytes);
    return text;
}

xtree* lastTopLevelElement(xtree* root) {
    xtree* last = root->child;
    while (last && last->sibling)
        last = last->sibling;
    return last;
}

// A short, single-line excerpt for the log.
std::string excerpt(const std::string& text, size_t from) {
    std::string shown = text.substr(from < text.size() ? from : text.size(), 40);
    for (char& c : shown)
        if (!std::isprint(static_cast<unsigned char>(c))) c = '.';
    return shown;
}

// A file that cannot be read parses as an empty one: a tree whose root has no name.
xtree* parseFile(const std::string& fullPath, bool scrambled, bool* failed) {
    size_t size = 0;
    unsigned char* bytes = readPlainBytes(fullPath, scrambled, &size);
    if (!bytes) bytes = static_cast<unsigned char*>(std::calloc(1, 1));
    return xtree_create_with_buf(reinterpret_cast<char*>(bytes), size, failed);
}

}  // namespace

void fixXml(const char* fullPath, bool scrambled) {
    if (!fullPath) return;
    std::string text = fileText(fullPath, scrambled);
    if (text.empty()) return;
    removeDigitNamedElements(text);
    if (scrambled) xorData(reinterpret_cast<unsigned char*>(text.data()), text.size());
    writeFileAtomically(fullPath, text.data(), text.size());
}

void printError(const char* fullPath, xtree* tree, bool scrambled) {
    if (!fullPath || !tree) return;
    xtree* last = lastTopLevelElement(tree);
    if (!last) return;
    std::string text = fileText(fullPath, scrambled);
    if (text.empty()) return;
    std::string endTag = std::string("</") + last->name + ">";
    size_t end = text.rfind(endTag);
    size_t from = end == std::string::npos ? 0 : end + endTag.size();
    engine::log("file %s: %s; readable up to <%s>, then \"%s\"", fullPath, xtree_error(tree),
                last->name, excerpt(text, from).c_str());
}

xtree* decodeXmlFile(const char* name) {
    if (!name) return nullptr;
    std::string path = documentPath(name);
    std::string fullPath;
    {
        QuietMissingFiles quiet;
        fullPath = engine::FileUtils::getInstance()->fullPathForFilename(path);
    }
    if (fullPath.empty()) return nullptr;
    bool scrambled = !isXML(name);
    bool failed = false;
    xtree* tree = parseFile(fullPath, scrambled, &failed);
    if (!failed) return tree;

    printError(fullPath.c_str(), tree, scrambled);
    xtree_free(tree);
    fixXml(fullPath.c_str(), scrambled);
    tree = parseFile(fullPath, scrambled, &failed);
    if (failed) printError(fullPath.c_str(), tree, scrambled);
    return tree;
}

}  // namespace FS
