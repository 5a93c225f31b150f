// The internal DTD subset: entity declarations (general and parameter) and attribute-list
// declarations, whose defaults tags take; plus the check against circular entities.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "storage/xtree_internal.h"

using namespace xtree_impl;

namespace {

constexpr const char* kWhiteSpace = "\t\r\n ";

char* skip_ws(char* p) {
    return p + strspn(p, kWhiteSpace);
}

// Appends a (name, value) pair to a null-terminated entity list.
char** append_entity(char** list, char* name, char* value, char** keep) {
    size_t n = 0;
    while (list[n])
        n++;
    char** grown;
    if (list == keep) {
        grown = static_cast<char**>(malloc((n + 3) * sizeof(char*)));
        memcpy(grown, list, n * sizeof(char*));
    } else {
        grown = static_cast<char**>(realloc(list, (n + 3) * sizeof(char*)));
    }
    grown[n] = name;
    grown[n + 1] = value;
    grown[n + 2] = nullptr;
    return grown;
}

struct DtdReader {
    xtree_root_t root;
    ExpansionBudget& budget;
    char** params;  // the private parameter-entity list
    char* s;

    bool fail(const char* at, const char* message) {
        xtree_err(root, at, "%s", message);
        return false;
    }

    // "<!ENTITY": false when it recorded an error; `s` is past the declaration, or at the
    // end of the subset when the declaration is cut short.
    bool entity() {
        char* p = skip_ws(s + strlen("<!ENTITY"));
        bool param = *p == '%';
        if (param) p = skip_ws(p + 1);
        char* name = p;
        p += strcspn(p, kWhiteSpace);
        size_t name_len = size_t(p - name);
        p = skip_ws(p);
        if (*p != '"' && *p != '\'') {  // external entity
            char* close = strchr(p, '>');
            s = close ? close + 1 : p + strlen(p);
            return true;
        }
        char* value = p + 1;
        char* close = strchr(value, *p);
        if (!close) {
            s = value + strlen(value);
            return true;
        }
        *close = 0;
        s = close + 1;
        auto* key = static_cast<char*>(page_alloc(root, name_len + 2, 1));
        memcpy(key, name, name_len);
        key[name_len] = ';';
        key[name_len + 1] = 0;
        char* decoded = decode(value, params, '%', budget);
        char** list = param ? params : root->entities;
        if (!xtree_ent_ok(key, decoded, list, param ? '%' : '&')) {
            if (decoded != value) free(decoded);
            xtree_err(root, name, "circular entity declaration &%s", key);
            return false;
        }
        if (param)
            params = append_entity(params, key, decoded, nullptr);
        else
            root->entities = append_entity(root->entities, key, decoded, root->entity_copy);
        return true;
    }

    // Index of the defaults entry for `tag_name`, created when missing.
    size_t defaults_for(char* tag_name) {
        size_t n = find_entry(root->defaults, tag_name);
        if (root->defaults[n]) return n;
        auto** entry = static_cast<char**>(malloc(2 * sizeof(char*)));
        entry[0] = tag_name;
        entry[1] = nullptr;
        return append_entry(root->defaults, entry);
    }

    // Entry layout: tag name, (attribute, default or null, kind)..., null.
    void add_default(char* tag_name, char* attr, char* value, bool cdata) {
        size_t index = defaults_for(tag_name);
        char** entry = root->defaults[index];
        size_t n = 1;
        while (entry[n])
            n += 3;
        entry = static_cast<char**>(realloc(entry, (n + 4) * sizeof(char*)));
        entry[n] = attr;
        entry[n + 1] = value;
        entry[n + 2] = const_cast<char*>(cdata ? " " : "*");
        entry[n + 3] = nullptr;
        root->defaults[index] = entry;
    }

    // One attribute declaration at p; null after recording an error.
    char* attribute(char* tag_name, char* p) {
        char* attr = p;
        p += strcspn(p, kWhiteSpace);
        if (!*p) return fail(attr, "malformed <!ATTLIST"), nullptr;
        *p = 0;
        // A name no start tag could hold would be written back as other markup.
        if (strpbrk(attr, "=/>") || is_c_space(attr[0]))
            return fail(attr, "malformed <!ATTLIST"), nullptr;
        p = skip_ws(p + 1);
        if (strncmp(p, "NOTATION", 8) == 0) p = skip_ws(p + 8);
        bool cdata = false;
        if (*p == '(') {
            p = strchr(p, ')');
            if (!p) return fail(attr, "malformed <!ATTLIST"), nullptr;
            p++;
        } else {
            char* type = p;
            p += strcspn(p, kWhiteSpace);
            cdata = p - type == 5 && strncmp(type, "CDATA", 5) == 0;
        }
        p = skip_ws(p);
        if (strncmp(p, "#FIXED", 6) == 0) p = skip_ws(p + 6);
        if (*p == '"' || *p == '\'') {
            char* close = strchr(p + 1, *p);
            if (!close) return fail(attr, "malformed <!ATTLIST"), nullptr;
            *close = 0;
            add_default(tag_name, attr, decode(p + 1, root->entities, cdata ? ' ' : '*', budget),
                        cdata);
            return close + 1;
        }
        if (*p == '#') {
            p += strcspn(p, "\t\r\n >");
            if (!cdata) add_default(tag_name, attr, nullptr, cdata);
            return p;
        }
        return fail(attr, "malformed <!ATTLIST"), nullptr;
    }

    // "<!ATTLIST": false when it recorded an error.
    bool attlist() {
        char* p = skip_ws(s + strlen("<!ATTLIST"));
        if (!*p) return fail(p, "unclosed <!ATTLIST");
        char* tag_name = p;
        p += strcspn(p, "\t\r\n >");
        if (*p != '>' && *p) {
            *p = 0;
            for (p = skip_ws(p + 1); *p && *p != '>'; p = skip_ws(p)) {
                p = attribute(tag_name, p);
                if (!p) return false;
            }
        }
        s = *p ? p + 1 : p;
        return true;
    }

    // Skips to just past `end`; false (and `s` at the end) when it does not come.
    bool skip_past(const char* from, const char* end) {
        char* at = strstr(const_cast<char*>(from), end);
        if (!at) {
            s += strlen(s);
            return false;
        }
        s = at + strlen(end);
        return true;
    }

    // Reads every declaration; false when one recorded an error.
    bool read() {
        for (;;) {
            s += strcspn(s, "<%");
            if (!*s) return true;
            if (strncmp(s, "<!ENTITY", 8) == 0) {
                if (!entity()) return false;
            } else if (strncmp(s, "<!ATTLIST", 9) == 0) {
                if (!attlist()) return false;
            } else if (strncmp(s, "<!--", 4) == 0) {
                skip_past(s + 4, "-->");
            } else if (strncmp(s, "<?", 2) == 0) {
                char* body = s + 2;
                if (!skip_past(body, "?>")) return true;
                xtree_proc_inst(root, body, size_t(s - 2 - body));
            } else if (*s == '<') {
                skip_past(s, ">");
            } else if (root->standalone) {
                s++;  // a parameter-entity reference outside a declaration
            } else {
                return true;
            }
        }
    }
};

}  // namespace

bool xtree_internal_dtd(xtree_root_t root, char* s, size_t len, ExpansionBudget& budget) {
    s[len] = 0;
    auto** params = static_cast<char**>(calloc(1, sizeof(char*)));
    DtdReader reader{root, budget, params, s};
    reader.read();
    for (size_t i = 0; reader.params[i]; i += 2)
        if (!in_work_text(root, reader.params[i + 1])) free(reader.params[i + 1]);
    free(reader.params);
    return root->error[0] == 0;
}

bool xtree_ent_ok(const char* name, const char* s, char** ent, char ref) {
    size_t count = 0;
    while (ent[2 * count])
        count++;
    std::vector<char> seen(count);
    std::vector<const char*> todo{s};
    size_t name_len = strlen(name);
    while (!todo.empty()) {
        const char* text = todo.back();
        todo.pop_back();
        for (const char* at = strchr(text, ref); at; at = strchr(at + 1, ref)) {
            if (ref == '&' && at[1] == '#') continue;
            if (strncmp(at + 1, name, name_len) == 0) return false;
            for (size_t i = 0; i < count; i++) {
                if (strncmp(at + 1, ent[2 * i], strlen(ent[2 * i])) != 0) continue;
                if (!seen[i]) {
                    seen[i] = 1;
                    todo.push_back(ent[2 * i + 1]);
                }
                break;
            }
        }
    }
    return true;
}
