#pragma once
// Reading the BMFont text definition (".fnt"): lines of blank-separated tokens, the first
// naming the line's kind, the others key=value pairs.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace VE {

// (name, value) of the first token from the second on that begins with key + "=": the value
// trimmed of white space and of one pair of enclosing double quotes. Both empty when absent.
std::pair<std::string, std::string> FindFontKeyValue(const std::vector<std::string>& tokens, const std::string& key);

namespace Internal {

// Pieces between separators; adjacent separators give empty pieces.
std::vector<std::string> SplitAt(const std::string& text, char separator);
// Without blank, tab, line feed, vertical tab, form feed and carriage return at both ends.
std::string TrimWhiteSpace(const std::string& text);

// atol's reading (leading white space, a sign, decimal digits; none give 0), held to the
// range of a signed 32-bit value instead of overflowing.
int32_t ReadFontNumber(const std::string& text);

// One definition line's keys as the loader sees them.
class CFontDefLine {
public:
    explicit CFontDefLine(const std::string& line) : m_tokens(SplitAt(line, ' ')) {}

    const std::string& Kind() const { return m_tokens.front(); }
    // A key counts as present when its name and its value are both non-empty.
    bool Has(const std::string& key) const;
    std::string Text(const std::string& key) const { return FindFontKeyValue(m_tokens, key).second; }
    int32_t Number(const std::string& key) const { return ReadFontNumber(Text(key)); }

private:
    std::vector<std::string> m_tokens;
};

}  // namespace Internal
}  // namespace VE
