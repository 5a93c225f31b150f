// Typed writing of a tag's text or attributes. The tag owns the formatted copies it is
// given; a null tag writes nothing. Numbers have six significant digits, bools are "1"/"0".
#pragma once

#include <cstdint>

#include "engine/core/geometry.h"
#include "storage/xtree.h"

void xml_set_txt_int(xtree* tag, int value);
void xml_set_txt_long(xtree* tag, int64_t value);
void xml_set_txt_float(xtree* tag, float value);
void xml_set_txt_double(xtree* tag, double value);
void xml_set_txt_bool(xtree* tag, bool value);
void xml_set_txt_point(xtree* tag, engine::Point value);
void xml_set_txt_size(xtree* tag, engine::Size value);
void xml_set_txt_rect(xtree* tag, const engine::Rect& value);
// Replaces the tag's text with an owned copy of `text`; a null text writes nothing.
void xml_set_txt_copy(xtree* tag, const char* text);

// Sets or adds the attribute; the value must not be null (attributes are not removed here).
void xml_set_attr(xtree* tag, const char* name, const char* value);
void xml_set_attr_int(xtree* tag, const char* name, int value);
void xml_set_attr_float(xtree* tag, const char* name, float value);
void xml_set_attr_double(xtree* tag, const char* name, double value);
void xml_set_attr_bool(xtree* tag, const char* name, bool value);
void xml_set_attr_point(xtree* tag, const char* name, engine::Point value);
void xml_set_attr_size(xtree* tag, const char* name, engine::Size value);
void xml_set_attr_rect(xtree* tag, const char* name, const engine::Rect& value);
