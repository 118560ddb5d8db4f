#include "core/PathTemplate.h"

#include <algorithm>

namespace VE {

std::string JoinPathStrings(const std::string& first, const std::string& second) {
    if (first.empty() || (!second.empty() && (second[0] == '/' || second[0] == '\\'))) return first + second;
    return first + "/" + second;
}

TPathTemplate TPathTemplate::Join(const std::string& part) const {
    std::string tail = part;
    std::replace(tail.begin(), tail.end(), '\\', '/');
    return TPathTemplate(JoinPathStrings(m_text, tail));
}

}  // namespace VE
