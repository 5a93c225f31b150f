// Processing instructions: the XML declaration's standalone flag, and every other
// instruction recorded per target with where it stood (before or after the root tag).
#include <cstdlib>
#include <cstring>

#include "storage/xtree_internal.h"

using namespace xtree_impl;

namespace {

constexpr const char* kWhiteSpace = "\t\r\n ";

void read_standalone(xtree_root_t root, const char* text) {
    const char* p = strstr(text, "standalone");
    if (!p) return;
    p += strlen("standalone");
    p += strspn(p, "\t\r\n =\"'");
    if (strncmp(p, "yes", 3) == 0) root->standalone = 1;
}

// Index of the table entry for `target`, appended (with no instructions yet) when missing.
size_t entry_for(xtree_root_t root, char* target) {
    size_t n = find_entry(root->instructions, target);
    if (root->instructions[n]) return n;
    auto** entry = static_cast<char**>(malloc(3 * sizeof(char*)));
    entry[0] = target;
    entry[1] = nullptr;
    entry[2] = static_cast<char*>(calloc(1, 1));  // empty position text
    return append_entry(root->instructions, entry);
}

// Entry layout: target, texts..., null, position text.
void append_instruction(xtree_root_t root, size_t index, char* text) {
    char** entry = root->instructions[index];
    size_t count = 0;  // instructions already recorded
    while (entry[count + 1])
        count++;
    char* positions = entry[count + 2];
    entry = static_cast<char**>(realloc(entry, (count + 4) * sizeof(char*)));
    positions = static_cast<char*>(realloc(positions, count + 2));
    positions[count] = root->xml.name ? '>' : '<';
    positions[count + 1] = 0;
    entry[count + 1] = text;
    entry[count + 2] = nullptr;
    entry[count + 3] = positions;
    root->instructions[index] = entry;
}

}  // namespace

void xtree_proc_inst(xtree_root_t root, char* s, size_t len) {
    s[len] = 0;
    char* target = s;
    char* text = s + strcspn(s, kWhiteSpace);
    if (*text) {
        *text++ = 0;
        text += strspn(text, kWhiteSpace);
    }
    if (strcmp(target, "xml") == 0) {
        read_standalone(root, text);
        return;
    }
    append_instruction(root, entry_for(root, target), text);
}
