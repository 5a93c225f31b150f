// The property-list reader: a small XML scanner that knows only the plist elements.
#include "engine/plist/plist_parser.h"

#include <cstdlib>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/media/asset_path.h"
#include "engine/plist/xml_reference.h"

namespace engine {

namespace {

constexpr int kMaxDepth = 200;  // deeper nesting is refused rather than risking the stack

class PlistReader {
public:
    PlistReader(std::string_view xml, std::string& error) : xml_(xml), error_(error) {}

    std::optional<PlistValue> readDocument() {
        skipMisc();
        std::string name;
        bool empty = false;
        if (!readStartTag(name, empty)) return std::nullopt;
        std::optional<PlistValue> root;
        if (name != "plist") {
            root = readValueBody(name, empty);
        } else if (empty) {
            root = PlistValue();
        } else {
            skipMisc();
            if (lookingAt("</")) {
                root = PlistValue();
            } else {
                root = readValue();
                skipMisc();
            }
            if (root && !readEndTag("plist")) return std::nullopt;
        }
        if (!root) return std::nullopt;
        skipMisc();
        if (pos_ < xml_.size()) return fail("content after the root element");
        return root;
    }

private:
    std::nullopt_t fail(const std::string& what) {
        if (error_.empty()) error_ = what + " at line " + std::to_string(line());
        return std::nullopt;
    }

    bool refuse(const std::string& what) {
        fail(what);
        return false;
    }

    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    int line() const {
        int n = 1;
        for (size_t i = 0; i < pos_ && i < xml_.size(); ++i)
            n += xml_[i] == '\n';
        return n;
    }

    bool lookingAt(std::string_view text) const { return xml_.substr(pos_, text.size()) == text; }

    void skipBlanks() {
        while (pos_ < xml_.size() && isBlank(xml_[pos_]))
            ++pos_;
    }

    // Skips to just past `terminator`; false when it never comes.
    bool skipPast(std::string_view terminator) {
        size_t found = xml_.find(terminator, pos_);
        if (found == std::string_view::npos) return false;
        pos_ = found + terminator.size();
        return true;
    }

    // Blanks, comments, processing instructions and the doctype between elements.
    void skipMisc() {
        for (;;) {
            skipBlanks();
            if (lookingAt("<?")) {
                if (!skipPast("?>")) pos_ = xml_.size();
            } else if (lookingAt("<!--")) {
                if (!skipPast("-->")) pos_ = xml_.size();
            } else if (lookingAt("<!DOCTYPE")) {
                skipDoctype();
            } else {
                return;
            }
        }
    }

    void skipDoctype() {
        int brackets = 0;
        for (; pos_ < xml_.size(); ++pos_) {
            char c = xml_[pos_];
            if (c == '[') ++brackets;
            if (c == ']') --brackets;
            if (c == '>' && brackets <= 0) {
                ++pos_;
                return;
            }
        }
    }

    static bool isNameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == ':' || c == '.';
    }

    std::string readName() {
        size_t start = pos_;
        while (pos_ < xml_.size() && isNameChar(xml_[pos_]))
            ++pos_;
        return std::string(xml_.substr(start, pos_ - start));
    }

    // "<name attr="...">" or "<name/>"; attributes are skipped.
    bool readStartTag(std::string& name, bool& empty) {
        if (!lookingAt("<") || lookingAt("</")) return refuse("expected an element");
        ++pos_;
        name = readName();
        if (name.empty()) return refuse("expected an element name");
        char quote = 0;
        for (; pos_ < xml_.size(); ++pos_) {
            char c = xml_[pos_];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                empty = xml_[pos_ - 1] == '/';
                ++pos_;
                return true;
            }
        }
        return refuse("unterminated <" + name + ">");
    }

    bool readEndTag(const std::string& name) {
        skipMisc();
        if (!lookingAt("</")) return refuse("expected </" + name + ">");
        pos_ += 2;
        if (readName() != name) return refuse("expected </" + name + ">");
        skipBlanks();
        if (!lookingAt(">")) return refuse("expected </" + name + ">");
        ++pos_;
        return true;
    }

    std::optional<PlistValue> readValue() {
        std::string name;
        bool empty = false;
        if (!readStartTag(name, empty)) return std::nullopt;
        return readValueBody(name, empty);
    }

    std::optional<PlistValue> readValueBody(const std::string& name, bool empty) {
        if (++depth_ > kMaxDepth) return fail("nesting too deep");
        std::optional<PlistValue> value = readTypedBody(name, empty);
        --depth_;
        return value;
    }

    std::optional<PlistValue> readTypedBody(const std::string& name, bool empty) {
        if (name == "dict") return readDict(empty);
        if (name == "array") return readArray(empty);
        if (name == "true" || name == "false") {
            if (!empty && !readEndTag(name)) return std::nullopt;
            return PlistValue::boolean(name == "true");
        }
        std::optional<std::string> text = empty ? std::string() : readText(name);
        if (!text) return std::nullopt;
        if (name == "string") return PlistValue::string(std::move(*text));
        if (name == "integer") return readNumber(*text, true);
        if (name == "real") return readNumber(*text, false);
        return fail("unknown element <" + name + ">");
    }

    std::optional<PlistValue> readNumber(const std::string& text, bool integer) {
        const char* begin = text.c_str();
        while (isBlank(*begin))
            ++begin;
        char* end = nullptr;
        PlistValue value = integer ? PlistValue::integer(std::strtoll(begin, &end, 10))
                                   : PlistValue::real(std::strtod(begin, &end));
        while (isBlank(*end))
            ++end;
        if (end == begin || *end != '\0') return fail("bad number \"" + text + "\"");
        return value;
    }

    // Reads child elements with `readOne` up to the end tag of `name`.
    template <class ReadOne>
    bool readChildren(const std::string& name, bool empty, ReadOne readOne) {
        if (empty) return true;
        for (;;) {
            skipMisc();
            if (lookingAt("</")) return readEndTag(name);
            if (!readOne()) return false;
        }
    }

    std::optional<PlistValue> readDict(bool empty) {
        PlistValue dict = PlistValue::dict();
        bool read = readChildren("dict", empty, [&] {
            std::string name;
            bool emptyKey = false;
            if (!readStartTag(name, emptyKey)) return false;
            if (name != "key") return refuse("expected <key> in <dict>, found <" + name + ">");
            std::optional<std::string> key = emptyKey ? std::string() : readText("key");
            if (!key) return false;
            skipMisc();
            std::optional<PlistValue> value = readValue();
            if (!value) return false;
            dict.add(std::move(*key), std::move(*value));
            return true;
        });
        if (!read) return std::nullopt;
        return dict;
    }

    std::optional<PlistValue> readArray(bool empty) {
        PlistValue array = PlistValue::array();
        bool read = readChildren("array", empty, [&] {
            std::optional<PlistValue> value = readValue();
            if (value) array.push(std::move(*value));
            return value.has_value();
        });
        if (!read) return std::nullopt;
        return array;
    }

    // Character data up to the end tag, with references decoded and CDATA kept as it is.
    std::optional<std::string> readText(const std::string& name) {
        std::string text;
        while (pos_ < xml_.size()) {
            if (lookingAt("<![CDATA[")) {
                size_t start = pos_ + 9;
                if (!skipPast("]]>")) return fail("unterminated CDATA");
                text.append(xml_.substr(start, pos_ - 3 - start));
            } else if (lookingAt("<!--")) {
                if (!skipPast("-->")) return fail("unterminated comment");
            } else if (lookingAt("<")) {
                if (!readEndTag(name)) return std::nullopt;
                return text;
            } else if (xml_[pos_] == '&') {
                if (!readReference(text)) return std::nullopt;
            } else {
                text += xml_[pos_++];
            }
        }
        return fail("unterminated <" + name + ">");
    }

    bool readReference(std::string& out) {
        size_t end = xml_.find(';', pos_);
        if (end == std::string_view::npos || end - pos_ > 12)
            return refuse("bad character reference");
        std::string_view reference = xml_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        return decodeXmlReference(reference, out) || refuse("bad character reference");
    }

    std::string_view xml_;
    std::string& error_;
    size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

std::optional<PlistValue> parsePlist(std::string_view xml, std::string& error) {
    error.clear();
    std::optional<PlistValue> root = PlistReader(xml, error).readDocument();
    if (!root && error.empty()) error = "malformed property list";
    return root;
}

std::optional<PlistValue> loadPlistFile(const std::string& filename) {
    std::string path = findAssetPath(filename, "plist");
    if (path.empty()) return std::nullopt;
    std::optional<std::string> text = FileUtils::getInstance()->getStringFromFile(path);
    if (!text) return std::nullopt;  // FileUtils has named the file
    std::string error;
    std::optional<PlistValue> root = parsePlist(*text, error);
    if (!root) log("plist %s: %s", filename.c_str(), error.c_str());
    return root;
}

}  // namespace engine
