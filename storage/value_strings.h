// Value strings: texts of space-separated numbers turned into points, sizes, rectangles and
// colours and back, token splitting, and small C-string helpers.
#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/engine_string.h"
#include "engine/core/geometry.h"

// Append each token of `text` (runs of `delimiters` separate tokens; no empty tokens).
// A null text or list does nothing.
void tokenize(const char* text, std::vector<std::string>* list, const char* delimiters);
void tokenize2int(const char* text, std::vector<int>* list, const char* delimiters);

// Parse space-separated fields; a null text, or one without any token, gives the default,
// and each missing field keeps the default's value.
engine::Point string2point(const char* text, engine::Point defaultValue);
engine::Size string2size(const char* text, engine::Size defaultValue);
engine::Rect string2rect(const char* text, engine::Rect defaultValue);
// Colour components keep the low 8 bits of their number (300 gives 44).
engine::Color3B string2color3b(const char* text, engine::Color3B defaultValue);
engine::Color4B string2color4b(const char* text, engine::Color4B defaultValue);
// True exactly for "true", "YES" and "1"; null is false.
bool string2bool(const char* text);

// "%f %f" (and both halves for a rectangle), as plain texts and as new autoreleased
// engine strings.
std::string pointText(engine::Point point);
std::string sizeText(engine::Size size);
std::string rectText(const engine::Rect& rect);
engine::String* point2string(engine::Point point);
engine::String* size2string(engine::Size size);
engine::String* rect2string(const engine::Rect& rect);

// Heap copy for the caller to release with FreeCString; null for a null or empty text.
char* CopyCString(const char* text);
// Frees the copy; returns null so that `p = FreeCString(p)` clears the pointer.
char* FreeCString(char* text);

// Replaces every '%' of a key with "_x002F_".
void xml_encode_key(std::string& key);
