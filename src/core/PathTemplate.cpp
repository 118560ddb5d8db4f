#include "core/PathTemplate.h"

namespace VE {

void AppendPath(std::string& text, const std::string& part) {
    size_t first = part.compare(0, 3, "//:") == 0 ? 3 : 0;
    if (!text.empty()) {
        if (first == part.size()) return;
        const char lead = part[first];
        const char last = text.back();
        if (lead != '/' && lead != '\\' && last != '/' && last != ':') text += '/';
    }
    text.reserve(text.size() + part.size() - first);
    for (; first < part.size(); ++first) text += part[first] == '\\' ? '/' : part[first];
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
