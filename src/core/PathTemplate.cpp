#include "core/PathTemplate.h"

#include <algorithm>
#include <cstddef>

namespace VE {

void AppendPath(std::string& text, const std::string& part) {
    const size_t first = part.compare(0, 3, "//:") == 0 ? 3 : 0;
    if (!text.empty()) {
        if (first == part.size()) return;
        const char lead = part[first];
        const char last = text.back();
        if (lead != '/' && lead != '\\' && last != '/' && last != ':') text += '/';
    }
    // Every read by path makes one: one copy, and the separators turned only in a part that
    // has a backslash.
    const size_t start = text.size();
    text.append(part, first);
    if (part.find('\\', first) != std::string::npos)
        std::replace(text.begin() + ptrdiff_t(start), text.end(), '\\', '/');
}

std::string JoinPathStrings(const std::string& first, const std::string& second) {
    std::string joined = first;
    AppendPath(joined, second);
    return joined;
}

TPathTemplate TPathTemplate::Join(const std::string& part) const {
    TPathTemplate joined(*this);
    AppendPath(joined.m_text, TPathTemplate(part).m_text);
    return joined;
}

}  // namespace VE
