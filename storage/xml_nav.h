// Null-safe navigation and lifetime of XML trees for game code.
#pragma once

#include <cstddef>

#include "engine/core/engine_string.h"
#include "storage/xtree.h"

// Links of a tag; each gives null for a null tag.
xtree* xml_child(xtree* tag, const char* name);
xtree* xml_child_first(xtree* tag);
xtree* xml_next(xtree* tag);
xtree* xml_sibling(xtree* tag);
xtree* xml_ordered(xtree* tag);
xtree* xml_idx(xtree* tag, int index);
// Follows `sibling` n times; null when the chain ends first.
xtree* xml_idSibling(xtree* tag, int n);
// The last tag of the sibling chain that starts at the tag.
xtree* xml_lastSibling(xtree* tag);
engine::String* xml_name(xtree* tag);

// A new document whose root is named `name` (borrowed, so it must outlive the tree).
xtree* xml_new(const char* name);
// Adds a child that owns a copy of `name`; a null name adds nothing and returns `tag`.
xtree* xml_add_child(xtree* tag, const char* name, size_t offset);
// The tag as XML text; the caller frees it.
char* xml_toxml(xtree* tag);
// Cuts the tag out of its parent and frees it with its subtree.
void xml_remove(xtree* tag);
void xml_free(xtree* tag);
// The document's parse error, or null when it parsed.
engine::String* xml_error(xtree* tag);
// Reads and parses a file found through the engine's file search; null when missing.
xtree* xml_parse_file(const char* name);
