#pragma once
// The two conversions between the program's UTF-8 text and UTF-16 ("wide") text.
// Both validate: invalid input throws the UTF-8 library's exception (utf8::exception),
// which callers pass on unchanged.

#include <string>

namespace VE {

std::u16string Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::u16string& text);

}  // namespace VE
