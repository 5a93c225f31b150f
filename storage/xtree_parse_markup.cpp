// The parser's other markup: comments, CDATA sections, the document type with its internal
// subset, processing instructions; and the recording of errors.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "storage/xtree_parser.h"

using namespace xtree_impl;

namespace xtree_impl {

char* Parser::fail(const char* at, const char* fmt, const char* arg) {
    xtree_err(root_, at, fmt, arg);
    return nullptr;
}

char* Parser::markup(char* p) {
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
    size_t len = join_line_ends(body, size_t(close - body));
    if (current_ && len) add_run(body, len, false);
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
