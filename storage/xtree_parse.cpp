// The parser's entry points and main loop: markup after each '<' (tags, comments, CDATA,
// the document type, instructions), then the character content up to the next '<'.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "storage/xtree_parser.h"
#include "storage/xtree_scan.h"

using namespace xtree_impl;

namespace {

constexpr size_t kBaseBudget = size_t(1) << 20;

// The first page lives in the root's own allocation; a save file fits in it.
size_t first_page_size(size_t len) {
    return std::clamp<size_t>(len * 4, 2048, 65536);
}

}  // namespace

namespace xtree_impl {

Parser::Parser(xtree_root_t root, char* text, size_t len)
    : root_(root),
      text_(text),
      last_(text + len - 1),
      end_byte_(*last_),
      budget_{kBaseBudget + 8 * len} {
    *last_ = 0;
    frames_.push(Frame{&root->xml, 0, 0, 0, SIZE_MAX, nullptr});
}

Parser::~Parser() {
    drop_attributes();
}

char* Parser::fail(const char* at, const char* fmt, const char* arg) {
    xtree_err(root_, at, fmt, arg);
    return nullptr;
}

void Parser::run() {
    char* p = text_ + strcspn(text_, "<");
    if (*p != '<') {
        fail(p, "root tag missing");
        finish();
        return;
    }
    for (;;) {
        p = markup(p + 1);
        if (!p) {
            finish();
            return;
        }
        p = content(p);
        if (*p != '<') break;
    }
    if (frames_.empty()) {
        // the root tag was closed: success
    } else if (!root_->xml.name) {
        fail(p, "root tag missing");
    } else {
        fail(p, "unclosed tag <%s>", frames_.back().tag->name);
    }
    finish();
}

char* Parser::markup(char* p) {
    if (has_class(*p, kStartChar)) {
        if (frames_.empty()) return fail(p - 1, "markup outside of root element");
        return start_tag(p);
    }
    if (*p == '/') return end_tag(p);
    if (*p == '?') return instruction(p);
    if (strncmp(p, "!--", 3) == 0) return comment(p);
    if (strncmp(p, "![CDATA[", 8) == 0) return cdata(p);
    if (strncmp(p, "!DOCTYPE", 8) == 0) return doctype(p);
    return fail(p - 1, "unexpected <");
}

char* Parser::find_closed(char* from, const char* mark) {
    for (char* p = strstr(from, mark); p; p = strstr(p + 1, mark))
        if (p[2] == '>' || end_is_gt(p + 2)) return p;
    return nullptr;
}

char* Parser::comment(char* p) {
    char* dashes = strstr(p + 3, "--");
    if (!dashes || (dashes[2] != '>' && !end_is_gt(dashes + 2)))
        return fail(p - 1, "unclosed <!--");
    return close_at(dashes + 2);
}

char* Parser::cdata(char* p) {
    char* body = p + 8;
    char* close = find_closed(body, "]]");
    if (!close) return fail(p - 1, "unclosed <![CDATA[");
    if (has_current()) add_run(body, join_line_ends(body, size_t(close - body)), false);
    return close_at(close + 2);
}

char* Parser::doctype(char* p) {
    char* q = p + 8 + strcspn(p + 8, "[>");
    if (*q != '[') {
        if (*q == '>' || end_is_gt(q)) return close_at(q);
        return fail(p - 1, "unclosed <!DOCTYPE");
    }
    char* subset = q + 1;
    for (char* close = strchr(subset, ']'); close; close = strchr(close + 1, ']')) {
        char* gt = close + 1 + strspn(close + 1, "\t\r\n ");
        if (*gt != '>' && !end_is_gt(gt)) continue;
        if (!xtree_internal_dtd(root_, subset, size_t(close - subset), budget_)) return nullptr;
        return close_at(gt);
    }
    return fail(p - 1, "unclosed <!DOCTYPE");
}

char* Parser::instruction(char* p) {
    char* body = p + 1;
    char* close = strstr(body, "?>");
    if (!close) {
        char* end = body + strlen(body);  // the '>' may be the end byte
        if (end > body && end_is_gt(end) && end[-1] == '?') close = end - 1;
    }
    if (!close) return fail(p - 1, "unclosed <?");
    xtree_proc_inst(root_, body, size_t(close - body));
    return close_at(close + 1);
}

}  // namespace xtree_impl

xtree_t xtree_err(xtree_root_t root, const char* pos, const char* fmt, ...) {
    int line = 1;
    if (pos && root->work_start)
        line += int(std::count(static_cast<const char*>(root->work_start), pos, '\n'));
    // The message is cut to what the 128-byte field holds.
    int prefix = snprintf(root->error, sizeof root->error, "[error near line %d]: ", line);
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(root->error + prefix, sizeof root->error - size_t(prefix), fmt, ap);
    va_end(ap);
    return &root->xml;
}

xtree_t xtree_parse_str(char* s, size_t len) {
    xtree_root_t root = new_root(nullptr, first_page_size(len));
    root->source = s;
    if (len && (uint8_t(s[0]) == 0xFE || uint8_t(s[0]) == 0xFF))
        root->utf8 = xtree_str2utf8(&s, &len);
    if (len == 0) return xtree_err(root, nullptr, "root tag missing");
    root->work_start = s;
    root->work_end = s + len;
    Parser(root, s, len).run();
    return &root->xml;
}

xtree_t xtree_create_with_buf(char* buf, size_t len, bool* failed) {
    xtree_t doc = xtree_parse_str(buf, len);
    auto* root = reinterpret_cast<xtree_root_t>(doc);
    root->owns_source = -1;
    printf("xml error: =%s \n", root->error);
    if (failed) *failed = root->error[0] != 0;
    return doc;
}

xtree_t xtree_parse_fp(FILE* fp) {
    constexpr size_t kChunk = 1024;
    size_t len = 0, size = kChunk;
    char* buf = static_cast<char*>(malloc(size));
    for (size_t n; fp && (n = fread(buf + len, 1, kChunk, fp)) > 0;) {
        len += n;
        if (size - len < kChunk) {
            size *= 2;
            buf = static_cast<char*>(realloc(buf, size));
        }
    }
    xtree_t doc = xtree_parse_str(buf, len);
    reinterpret_cast<xtree_root_t>(doc)->owns_source = -1;
    return doc;
}
