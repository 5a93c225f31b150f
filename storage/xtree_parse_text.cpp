// Character content off the parser's common path: texts in documents that declare entities,
// tags whose runs must be joined (into the document's pages), and the texts of tags still
// open when the parse ends.
#include <cstring>

#include "storage/xtree_parser.h"

namespace xtree_impl {

char* Parser::content_with_entities(char* p) {
    char* stop = p + strcspn(p, "<");
    if (*stop != '<') return stop;  // text running to the end is dropped
    *stop = 0;
    char* text = decode(p, root_->entities, '&', budget_);
    size_t len = strlen(text);
    *stop = '<';
    if (len)
        add_run(text, len, text != p);
    else if (text != p)
        free(text);
    return stop;
}

void Parser::join_runs(Frame& f) {
    auto* joined = static_cast<char*>(page_alloc(root_, f.text_len + 1, 1));
    char* w = joined;
    auto append = [&w](const Run& run) {
        memcpy(w, run.text, run.len);
        w += run.len;
        if (run.heap) free(run.text);
    };
    append(f.first);
    for (size_t i = f.runs_begin; i < runs_.size(); i++)
        append(runs_[i]);
    *w = 0;
    f.tag->text = joined;
    runs_.resize_down(f.runs_begin);
}

void Parser::finish() {
    for (size_t i = frames_.size(); i-- > 0;) {
        finish_text(frames_[i]);
        drop_index(frames_[i]);
    }
    root_->current = current_ ? current_->tag : nullptr;
    if (!root_->xml.name) root_->current = &root_->xml;
}

}  // namespace xtree_impl
