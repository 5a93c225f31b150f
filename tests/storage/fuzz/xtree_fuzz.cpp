// Fuzz target for the parser and writer: parse the bytes, write the tree, parse that text
// again and write it again; both texts must agree, and the second parse must succeed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "storage/xtree.h"

namespace {

// A malloc'd copy of exactly `size` bytes, so that any read or write past them is caught.
char* copy_of(const void* data, size_t size) {
    char* buf = static_cast<char*>(malloc(size ? size : 1));
    memcpy(buf, data, size);
    return buf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char* input = copy_of(data, size);
    xtree_t first = xtree_parse_str(input, size);
    char* once = xtree_toxml(first);
    size_t len = strlen(once);
    char* again = copy_of(once, len);
    xtree_t second = xtree_parse_str(again, len);
    char* twice = xtree_toxml(second);
    if (len && *xtree_error(second)) {
        fprintf(stderr, "written text does not parse: %s\n%s\n", xtree_error(second), once);
        abort();
    }
    if (strcmp(once, twice) != 0) {
        fprintf(stderr, "second writing differs:\n%s\n---\n%s\n", once, twice);
        abort();
    }
    free(twice);
    xtree_free(second);
    free(again);
    free(once);
    xtree_free(first);
    free(input);
    return 0;
}
