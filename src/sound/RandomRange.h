#pragma once
// A sound event's volume, delay, pause or pan as its data gives it: a list of fixed values
// and ranges, one of which each draw picks at random.

#include <string>
#include <vector>

namespace VE {

class CRandomRange {
public:
    // Appends the entries of a text such as "0.7", "0.5/1.0" or "0.2;0.4/0.6": items are split
    // at "," and ";" (empty items read as 0), an item with "/" is a range from its first to its
    // second number. Numbers read as the C library's atof does; nothing fails.
    void Parse(const std::string& text);
    // One entry chosen uniformly, then a value within it: 0 for an empty list. Draws from the
    // process-wide generator.
    float Next() const;
    bool IsEmpty() const { return m_entries.empty(); }
    // The smallest value any draw can give (0 for an empty list).
    float Lowest() const;

private:
    // A fixed value is a range from the value to itself.
    struct TEntry {
        float min;
        float max;
    };

    std::vector<TEntry> m_entries;
};

}  // namespace VE
