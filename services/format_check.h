// Localised texts that go to printf as formats: whether a text asks for exactly the
// arguments the caller passes, so a translation can never make printf read what was never
// passed.
#pragma once

#include <string_view>

// True when `format` converts exactly `conversions`, in that order ("ds": an int, then a
// text; "s": one text). Flags and a field width are allowed, "%%" is a plain percent sign,
// "%i" counts as "%d"; precision, '*' and length modifiers are refused.
bool formatTakesExactly(const char* format, std::string_view conversions);
