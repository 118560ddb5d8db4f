#pragma once
// Resource paths: UTF-8 texts relative to the base folder, normally beginning with "data/".

#include <string>

namespace VE {

// Joins with "/" between the parts, left out when the first part is empty or the second
// begins with a slash or a backslash.
std::string JoinPathStrings(const std::string& first, const std::string& second);

class TPathTemplate {
public:
    TPathTemplate() = default;
    TPathTemplate(std::string text) : m_text(std::move(text)) {}
    TPathTemplate(const char* text) : m_text(text) {}

    const std::string& GetString() const { return m_text; }
    // A new path; backslashes of the appended part become "/".
    TPathTemplate Join(const std::string& part) const;

private:
    std::string m_text;
};

}  // namespace VE
