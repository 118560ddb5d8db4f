/*
 * Breaks font definition lines into tokens and reads values out of them. CFontDefLine keeps the
 * tokens of one line, and each question about a key searches them anew through FindFontKeyValue;
 * numbers then pass through ReadFontNumber. An absent key gives an empty string or 0, not an
 * error.
 */
#include "resources/FontDefinition.h"

#include <algorithm>
#include <limits>

namespace VE {

namespace {

bool IsFontSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::pair<std::string, std::string> FindFontKeyValue(const std::vector<std::string>& tokens, const std::string& key) {
    // The "=" is part of the prefix, so the key "x" does not match "xoffset=3".
    const std::string prefix = key + "=";
    if (tokens.size() < 2) return {};
    for (size_t i = 1; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (token.compare(0, prefix.size(), prefix) != 0) continue;
        const size_t equals = token.find('=');
        // Trimmed before the quote test, so a carriage return at the line's end does not hide the
        // closing quote.
        std::string value = Internal::TrimWhiteSpace(token.substr(equals + 1));
        if (!value.empty() && value.front() == '"' && value.back() == '"')
            value = value.size() == 1 ? std::string() : value.substr(1, value.size() - 2);
        return {token.substr(0, equals), value};
    }
    return {};
}

namespace Internal {

std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string::npos) break;
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Added even when empty, so there is at least one piece and Kind() can take the front.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string TrimWhiteSpace(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && IsFontSpace(text[first])) ++first;
    while (last > first && IsFontSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

int32_t ReadFontNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsFontSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    // 2147483648, the magnitude of the smallest int32. Holding the value to it after each digit
    // keeps the multiplication by 10 far inside 64 bits. Only a negative number may use it whole:
    // "-2147483648" is exact, while "2147483648" becomes 2147483647.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(kLimit, value * 10 + (text[i] - '0'));
    if (negative) return int32_t(-value);
    return int32_t(std::min(value, kLimit - 1));
}

bool CFontDefLine::Has(const std::string& key) const {
    const auto [name, value] = FindFontKeyValue(m_tokens, key);
    return !name.empty() && !value.empty();
}

}  // namespace Internal
}  // namespace VE
