// Character content off the parser's common path: texts in documents that declare entities,
// tags whose runs must be joined (into the document's pages), and the texts of tags still
// open when the parse ends.
#include <algorithm>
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

// A tag's runs are joined as they come, into a block of the document's pages that doubles
// when full (the blocks it leaves behind are freed with the pages). The first run moves
// there with the second; decoded runs are freed once copied.
void Parser::join_run_slowly(Frame& f, char* text, size_t len, bool heap) {
    size_t needed = f.text_len + len + 1;  // and the terminator
    if (needed > f.joined_size) {
        size_t size = std::max<size_t>(2 * needed, 64);
        auto* grown = static_cast<char*>(page_alloc(root_, size, 1));
        if (f.joined) {
            memcpy(grown, f.joined, f.text_len);
        } else {
            memcpy(grown, f.first.text, f.first.len);
            if (f.first.heap) free(f.first.text);
        }
        f.joined = grown;
        f.joined_size = size;
    }
    memcpy(f.joined + f.text_len, text, len);
    if (heap) free(text);
}

void Parser::finish() {
    for (size_t i = frames_.size(); i-- > 0;)
        end_frame(frames_[i]);
    root_->current = current_ ? current_->tag : nullptr;
    if (!root_->xml.name) root_->current = &root_->xml;
}

}  // namespace xtree_impl
