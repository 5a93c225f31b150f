// Typed writers: format the value, hand a heap copy to the tag.
#include "storage/xml_write.h"

#include <cstring>
#include <string>

#include "storage/number_text.h"
#include "storage/value_strings.h"

// Turns values into text and gives the tag heap copies, because the formatted std::string dies
// when the setter returns. The typed setters all end in xml_set_txt_copy or xml_set_attr, whose
// null checks therefore cover them. Ownership is flagged after the call for a text but before it
// for an attribute.
void xml_set_txt_copy(xtree* tag, const char* text) {
    if (!tag || !text) return;
    xtree_set_txt(tag, strdup(text));
    // Set only after the replacement: xtree_set_txt uses the old flag to decide whether to free
    // the old text, so setting it earlier could free a borrowed one.
    xtree_set_flag(tag, XTREE_OWNS_TEXT);
}

void xml_set_attr(xtree* tag, const char* name, const char* value) {
    // A null value would make xtree_set_attr remove the attribute. Leaving before the flag is set
    // also keeps it from applying to a later call.
    if (!tag || !name || !value) return;
    xtree_set_flag(tag, XTREE_TAKES_ATTR);
    xtree_set_attr(tag, strdup(name), strdup(value));
}

namespace {

void setText(xtree* tag, const std::string& text) {
    xml_set_txt_copy(tag, text.c_str());
}

void setAttr(xtree* tag, const char* name, const std::string& text) {
    xml_set_attr(tag, name, text.c_str());
}

}  // namespace

void xml_set_txt_int(xtree* tag, int value) {
    setText(tag, numberToText(value));
}
void xml_set_txt_long(xtree* tag, int64_t value) {
    setText(tag, numberToText(value));
}
void xml_set_txt_float(xtree* tag, float value) {
    setText(tag, numberToText(value));
}
void xml_set_txt_double(xtree* tag, double value) {
    setText(tag, numberToText(value));
}
void xml_set_txt_bool(xtree* tag, bool value) {
    // Gives "1" or "0", which string2bool reads back as true and false.
    setText(tag, numberToText(value));
}
void xml_set_txt_point(xtree* tag, engine::Point value) {
    // Fixed six decimals: (1.5, 2) becomes "1.500000 2.000000", which string2point can read.
    setText(tag, pointText(value));
}
void xml_set_txt_size(xtree* tag, engine::Size value) {
    setText(tag, sizeText(value));
}
void xml_set_txt_rect(xtree* tag, const engine::Rect& value) {
    setText(tag, rectText(value));
}

void xml_set_attr_int(xtree* tag, const char* name, int value) {
    setAttr(tag, name, numberToText(value));
}
void xml_set_attr_float(xtree* tag, const char* name, float value) {
    setAttr(tag, name, numberToText(value));
}
void xml_set_attr_double(xtree* tag, const char* name, double value) {
    setAttr(tag, name, numberToText(value));
}
void xml_set_attr_bool(xtree* tag, const char* name, bool value) {
    setAttr(tag, name, numberToText(value));
}
void xml_set_attr_point(xtree* tag, const char* name, engine::Point value) {
    setAttr(tag, name, pointText(value));
}
void xml_set_attr_size(xtree* tag, const char* name, engine::Size value) {
    setAttr(tag, name, sizeText(value));
}
void xml_set_attr_rect(xtree* tag, const char* name, const engine::Rect& value) {
    setAttr(tag, name, rectText(value));
}
