// Character content while parsing: each open tag collects its decoded runs, and when it
// closes they become its text (one run stays in place; several are joined once, into the
// document's pages).
#include <cstring>

#include "storage/xtree_parser.h"
#include "storage/xtree_scan.h"

namespace xtree_impl {

char* Parser::content(char* p) {
    if (!has_current()) return p + strcspn(p, "<");
    if (!has_declared_entities(root_)) {
        size_t len = 0;
        char* stop = scan_text(p, &len);
        if (*stop == '<') add_run(p, len, false);
        return stop;
    }
    char* stop = p + strcspn(p, "<");
    if (*stop != '<') return stop;  // text running to the end is dropped
    *stop = 0;
    char* text = decode(p, root_->entities, '&', budget_);
    size_t len = strlen(text);
    *stop = '<';
    add_run(text, len, text != p);
    return stop;
}

void Parser::add_run(char* text, size_t len, bool heap) {
    if (!len) {
        if (heap) free(text);
        return;
    }
    runs_.push(Run{text, len, heap});
    frames_.back().text_len += len;
}

void Parser::finish_text(Frame& f) {
    size_t count = runs_.size() - f.runs_begin;
    Run* runs = runs_.data() + f.runs_begin;
    xtree_t tag = f.tag;
    if (count == 1 && runs[0].heap) {
        tag->text = runs[0].text;
        tag->flags |= XTREE_OWNS_TEXT;
    } else if (count == 1) {
        runs[0].text[runs[0].len] = 0;  // the '<' after the run, or inside it
        tag->text = runs[0].text;
    } else if (count > 1) {
        auto* joined = static_cast<char*>(page_alloc(root_, f.text_len + 1, 1));
        char* w = joined;
        for (size_t i = 0; i < count; i++) {
            memcpy(w, runs[i].text, runs[i].len);
            w += runs[i].len;
            if (runs[i].heap) free(runs[i].text);
        }
        *w = 0;
        tag->text = joined;
    }
    runs_.resize_down(f.runs_begin);
}

void Parser::finish() {
    for (size_t i = frames_.size(); i-- > 0;)
        finish_text(frames_[i]);
    root_->current = frames_.empty() ? nullptr : frames_.back().tag;
}

}  // namespace xtree_impl
