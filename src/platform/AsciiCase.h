#pragma once
// ASCII case folding: the game's data names ignore case; Linux file names do not.

#include <string>
#include <string_view>

namespace VE::Platform {

// ASCII A-Z to a-z; other bytes unchanged.
inline char LowerAsciiChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

inline std::string ToLowerAscii(std::string text) {
    for (char& c : text) c = LowerAsciiChar(c);
    return text;
}

// The same into `out`, reusing its memory: a lookup key lowered on a hot path without
// allocating once the buffer has grown.
inline void ToLowerAscii(std::string_view text, std::string& out) {
    out.resize(text.size());
    // Through plain pointers, so that the compiler vectorises the loop.
    char* to = out.data();
    const char* from = text.data();
    for (size_t i = 0; i < text.size(); ++i) to[i] = LowerAsciiChar(from[i]);
}

// ASCII a-z to A-Z; other bytes unchanged.
inline std::string ToUpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

}  // namespace VE::Platform
