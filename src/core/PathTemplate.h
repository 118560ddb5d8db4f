#pragma once
// Resource paths: UTF-8 texts relative to the base folder, normally beginning with "data/",
// kept with forward slashes only. Parts are joined by AppendPath, which puts a "/" between
// them where none is there.

#include <string>

namespace VE {

// Appends the part to the text in place: a leading "//:" of the part is dropped; onto a
// non-empty text an empty part adds nothing, and a "/" goes between them unless the part
// begins with "/" or "\" or the text ends with "/" or ":"; the part's backslashes become "/".
void AppendPath(std::string& text, const std::string& part);

// AppendPath on a copy of the first text.
std::string JoinPathStrings(const std::string& first, const std::string& second);

class TPathTemplate {
public:
    TPathTemplate() = default;
    // The text appended to the empty path, so backslashes become "/".
    TPathTemplate(const std::string& text) { Assign(text); }
    TPathTemplate(const char* text) : TPathTemplate(std::string(text)) {}

    void Assign(const std::string& text) {
        m_text.clear();
        AppendPath(m_text, text);
    }
    const std::string& GetString() const { return m_text; }
    // A new path: this text with the part joined by AppendPath. Allocates.
    TPathTemplate Join(const std::string& part) const;
    // A new path: this text followed directly by the suffix (".j", ".aj"). Allocates.
    TPathTemplate AppendSuffix(const std::string& suffix) const { return TPathTemplate(m_text + suffix); }

private:
    std::string m_text;
};

}  // namespace VE
