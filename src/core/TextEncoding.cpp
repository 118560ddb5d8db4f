/*
 * Converts text in both directions through the utf8 library.
 */
#include "core/TextEncoding.h"

#include <iterator>
#include <utf8.h>

namespace VE {

std::u16string Utf8ToWide(const std::string& text) {
    std::u16string result;
    // Enough for valid input: no character takes more UTF-16 units than UTF-8 bytes.
    result.reserve(text.size());
    utf8::utf8to16(text.begin(), text.end(), std::back_inserter(result));
    return result;
}

std::string WideToUtf8(const std::u16string& text) {
    std::string result;
    // Only a starting size; non-ASCII text grows beyond it.
    result.reserve(text.size());
    utf8::utf16to8(text.begin(), text.end(), std::back_inserter(result));
    return result;
}

}  // namespace VE
