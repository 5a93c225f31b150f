// Typed reading of a tag's text or attributes. Every reader is null-safe: a null tag or a
// missing attribute gives the default. Engine strings come autoreleased.
#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/engine_string.h"
#include "engine/core/geometry.h"
#include "storage/xtree.h"

engine::String* xml_attr(xtree* tag, const char* name);  // null when missing
engine::String* xml_attr_def(xtree* tag, const char* name, engine::String* defaultValue);
int xml_attr_int(xtree* tag, const char* name, int defaultValue);
float xml_attr_float(xtree* tag, const char* name, float defaultValue);
double xml_attr_double(xtree* tag, const char* name, double defaultValue);
bool xml_attr_bool(xtree* tag, const char* name, bool defaultValue);
engine::Point xml_attr_point(xtree* tag, const char* name, engine::Point defaultValue);
engine::Size xml_attr_size(xtree* tag, const char* name, engine::Size defaultValue);
engine::Rect xml_attr_rect(xtree* tag, const char* name, const engine::Rect& defaultValue);
engine::Color3B xml_attr_color3b(xtree* tag, const char* name, engine::Color3B defaultValue);
engine::Color4B xml_attr_color4b(xtree* tag, const char* name, engine::Color4B defaultValue);

engine::String* xml_txt(xtree* tag);  // null for a null tag
engine::String* xml_txt_def(xtree* tag, engine::String* defaultValue);
int xml_txt_int(xtree* tag, int defaultValue);
int64_t xml_txt_long(xtree* tag, int64_t defaultValue);
float xml_txt_float(xtree* tag, float defaultValue);
double xml_txt_double(xtree* tag, double defaultValue);
// True exactly for the texts "true", "YES" and "1".
bool xml_txt_bool(xtree* tag, bool defaultValue);
engine::Point xml_txt_point(xtree* tag, engine::Point defaultValue);
engine::Size xml_txt_size(xtree* tag, engine::Size defaultValue);
engine::Rect xml_txt_rect(xtree* tag, const engine::Rect& defaultValue);
engine::Color3B xml_txt_color3b(xtree* tag, engine::Color3B defaultValue);
engine::Color4B xml_txt_color4b(xtree* tag, engine::Color4B defaultValue);
