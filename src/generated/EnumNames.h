#pragma once
// The name texts of an enumeration as the data files write them, value 0 first, and the
// enumeration's type name for error messages ("Bad value for 'SceneType'").

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace VE {

// Equality of two zero-terminated texts of a few characters (names, keys): comparing inline
// beats a library call per text.
inline bool SameShortText(const char* a, const char* b) {
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

class TEnumNames {
public:
    template <size_t N>
    constexpr TEnumNames(const char* typeName, const char* const (&names)[N])
        : m_typeName(typeName), m_names(names), m_count(int32_t(N)) {}

    const char* TypeName() const { return m_typeName; }
    // The value whose name equals the text exactly (case-sensitive); -1 when none does.
    int32_t Find(std::string_view text) const {
        for (int32_t i = 0; i < m_count; ++i)
            if (text == m_names[i]) return i;
        return -1;
    }
    // The same for an attribute's zero-terminated text, without measuring it first.
    int32_t Find(const char* text) const {
        for (int32_t i = 0; i < m_count; ++i)
            if (SameShortText(m_names[i], text)) return i;
        return -1;
    }
    // Null for a value outside the enumeration.
    const char* NameOf(int32_t value) const { return value >= 0 && value < m_count ? m_names[value] : nullptr; }

private:
    const char* m_typeName;
    const char* const* m_names;
    int32_t m_count;
};

}  // namespace VE
