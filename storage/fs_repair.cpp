// Reading the save file with its one repair: drop elements whose names start with a digit
// (keeping the original aside first), log where the text stops being readable, parse again.
#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "storage/atomic_file.h"
#include "storage/fs.h"
#include "storage/fs_internal.h"
#include "storage/kept_aside.h"

namespace FS {
namespace {

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text without the elements named with a leading digit, together with their content; one
// without an end tag takes the rest of the text with it. Built by appending what stays, so
// that many such elements cost no more than a few.
std::string withoutDigitNamedElements(const std::string& text) {
    std::string kept;
    size_t copied = 0;  // the text before this is in `kept` or removed
    size_t from = 1;    // a '<' at the very start is the root's and is never considered
    while (true) {
        size_t open = text.find('<', from);
        if (open == std::string::npos) break;
        if (open + 1 >= text.size() || !isAsciiDigit(text[open + 1])) {
            from = open + 1;
            continue;
        }
        size_t close = text.find('>', open + 1);
        std::string name = text.substr(
            open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        std::string endTag = "</" + name + ">";
        size_t end = close == std::string::npos ? close : text.find(endTag, close + 1);
        kept.append(text, copied, open - copied);
        copied = end == std::string::npos ? text.size() : end + endTag.size();
        from = copied;  // the next element may start right where this one ended
    }
    kept.append(text, copied, std::string::npos);
    return kept;
}

std::string fileText(const char* fullPath, bool scrambled) {
    std::string text = fileBytes(fullPath).value_or("");
    if (scrambled) xorData(reinterpret_cast<unsigned char*>(text.data()), text.size());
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

bool repairFile(const char* fullPath, bool scrambled) {
    if (!fullPath) return false;
    std::string original = fileBytes(fullPath).value_or("");
    std::string text = original;
    if (scrambled) xorData(reinterpret_cast<unsigned char*>(text.data()), text.size());
    text = withoutDigitNamedElements(text);
    if (text.size() == original.size()) return false;  // nothing to remove, nothing to write
    // The repair may cut away more than it should; what it replaces stays recoverable.
    std::string aside = copyAside(fullPath, original);
    if (aside.empty()) {
        engine::log("file %s not repaired: its original could not be kept aside", fullPath);
        return false;
    }
    if (scrambled) xorData(reinterpret_cast<unsigned char*>(text.data()), text.size());
    if (!writeFileAtomically(fullPath, text.data(), text.size())) return false;
    engine::log("file %s repaired: elements named with a digit removed; the original is kept as %s",
                fullPath, aside.c_str());
    return true;
}

void fixXml(const char* fullPath, bool scrambled) {
    repairFile(fullPath, scrambled);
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
    DecodeReport report;
    return decodeXmlFile(name, report);
}

xtree* decodeXmlFile(const char* name, DecodeReport& report) {
    report = DecodeReport();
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

    report.damaged = true;
    printError(fullPath.c_str(), tree, scrambled);
    xtree_free(tree);
    report.repairWrote = repairFile(fullPath.c_str(), scrambled);
    tree = parseFile(fullPath, scrambled, &failed);
    report.complete = !failed;
    if (failed) printError(fullPath.c_str(), tree, scrambled);
    return tree;
}

}  // namespace FS
