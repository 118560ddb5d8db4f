#pragma once
// ASCII case folding: the game's data names ignore case; Linux file names do not.

#include <string>

namespace VE::Platform {

// ASCII A-Z to a-z; other bytes unchanged.
inline std::string ToLowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// ASCII a-z to A-Z; other bytes unchanged.
inline std::string ToUpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

}  // namespace VE::Platform
