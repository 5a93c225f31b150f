// Typed readers: find the text (an attribute value or the tag's own text), then convert it.
#include "storage/xml_read.h"

#include "storage/number_text.h"
#include "storage/value_strings.h"

namespace {

// Each reader first fetches a text pointer, through attrText or ownText, and then converts it. A
// null pointer means there is nothing to read and leads to the caller's default. Numbers and bools
// get that default from convertOr and strings from stringOr, while the value-string parsers handle
// null themselves and can also fill in single missing fields. An attribute default declared in the
// document's DTD counts as found, so it wins over the caller's default.
const char* attrText(xtree* tag, const char* name) {
    return tag && name ? xtree_attr(tag, name) : nullptr;
}

// A tag's text is never null, so null here means a null tag. A tag without content gives an empty
// text, which goes on to conversion.
const char* ownText(xtree* tag) {
    return tag ? tag->text : nullptr;
}

// An empty text still makes a new, empty string; the default is passed back as the same pointer,
// not copied.
engine::String* stringOr(const char* text, engine::String* defaultValue) {
    return text ? engine::String::create(text) : defaultValue;
}

// Value strings take their default themselves; plain numbers and bools need it here.
template <class T, class Convert>
T convertOr(const char* text, T defaultValue, Convert convert) {
    // Only null selects the default; an empty text is converted like any other.
    return text ? convert(text) : defaultValue;
}

}  // namespace

engine::String* xml_attr(xtree* tag, const char* name) {
    return stringOr(attrText(tag, name), nullptr);
}
engine::String* xml_attr_def(xtree* tag, const char* name, engine::String* defaultValue) {
    return stringOr(attrText(tag, name), defaultValue);
}
int xml_attr_int(xtree* tag, const char* name, int defaultValue) {
    return convertOr(attrText(tag, name), defaultValue, textToInt);
}
float xml_attr_float(xtree* tag, const char* name, float defaultValue) {
    return convertOr(attrText(tag, name), defaultValue, textToFloat);
}
double xml_attr_double(xtree* tag, const char* name, double defaultValue) {
    return convertOr(attrText(tag, name), defaultValue, textToDouble);
}
bool xml_attr_bool(xtree* tag, const char* name, bool defaultValue) {
    // A present value outside the accepted spellings gives false whatever the default: "yes" with
    // default true reads as false.
    return convertOr(attrText(tag, name), defaultValue, string2bool);
}
engine::Point xml_attr_point(xtree* tag, const char* name, engine::Point defaultValue) {
    // The text goes in even when null, because string2point needs the default for partial input
    // too: "5" with default (1, 2) gives (5, 2).
    return string2point(attrText(tag, name), defaultValue);
}
engine::Size xml_attr_size(xtree* tag, const char* name, engine::Size defaultValue) {
    return string2size(attrText(tag, name), defaultValue);
}
engine::Rect xml_attr_rect(xtree* tag, const char* name, const engine::Rect& defaultValue) {
    return string2rect(attrText(tag, name), defaultValue);
}
engine::Color3B xml_attr_color3b(xtree* tag, const char* name, engine::Color3B defaultValue) {
    return string2color3b(attrText(tag, name), defaultValue);
}
engine::Color4B xml_attr_color4b(xtree* tag, const char* name, engine::Color4B defaultValue) {
    // With only three numbers in the text, the fourth component comes from the default.
    return string2color4b(attrText(tag, name), defaultValue);
}

engine::String* xml_txt(xtree* tag) {
    return stringOr(ownText(tag), nullptr);
}
engine::String* xml_txt_def(xtree* tag, engine::String* defaultValue) {
    return stringOr(ownText(tag), defaultValue);
}
int xml_txt_int(xtree* tag, int defaultValue) {
    return convertOr(ownText(tag), defaultValue, textToInt);
}
int64_t xml_txt_long(xtree* tag, int64_t defaultValue) {
    return convertOr(ownText(tag), defaultValue, textToLong);
}
float xml_txt_float(xtree* tag, float defaultValue) {
    return convertOr(ownText(tag), defaultValue, textToFloat);
}
double xml_txt_double(xtree* tag, double defaultValue) {
    return convertOr(ownText(tag), defaultValue, textToDouble);
}
bool xml_txt_bool(xtree* tag, bool defaultValue) {
    // The default serves a null tag only: an existing tag with empty text reads as false even when
    // the default is true.
    return convertOr(ownText(tag), defaultValue, string2bool);
}
engine::Point xml_txt_point(xtree* tag, engine::Point defaultValue) {
    return string2point(ownText(tag), defaultValue);
}
engine::Size xml_txt_size(xtree* tag, engine::Size defaultValue) {
    // Unlike the number readers, an empty text gives the default here, since it holds no token.
    return string2size(ownText(tag), defaultValue);
}
engine::Rect xml_txt_rect(xtree* tag, const engine::Rect& defaultValue) {
    return string2rect(ownText(tag), defaultValue);
}
engine::Color3B xml_txt_color3b(xtree* tag, engine::Color3B defaultValue) {
    return string2color3b(ownText(tag), defaultValue);
}
engine::Color4B xml_txt_color4b(xtree* tag, engine::Color4B defaultValue) {
    return string2color4b(ownText(tag), defaultValue);
}
