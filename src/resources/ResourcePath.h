#pragma once
// Rules on resource path texts shared by the loose-file source and the pack.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace VE::Internal {

// The edition that localised names carry ("logo,kx,EN.png").
inline constexpr char kEditionCode[] = "kx";

// A leading "//:" dropped and every "\" turned into "/".
std::string NormaliseResourcePath(const std::string& text);
// The same for the text of a TPathTemplate, as a view of it: that text has "/" separators
// only, so only a leading "//:" is left to drop. Every read by path asks.
std::string_view NormalisePathText(std::string_view pathText);

// False for a normalised path that could leave its base folder: a ".." component or a
// leading "/" (an absolute path).
bool StaysInsideBaseFolder(std::string_view normalisedPath);

// One localised name of a resource and the kind of variant it is, as the pack logs it.
struct TNameVariant {
    std::string path;
    const char* kind = nullptr;
};

// The localised names of a normalised path in the order they are tried: platform and
// language, edition and language, edition only, language only ("logo,win32,EN.png",
// "logo,kx,EN.png", "logo,kx,-.png", "logo,-,EN.png").
inline constexpr size_t kNameVariantCount = 4;
std::array<TNameVariant, kNameVariantCount> MakeNameVariants(const std::string& normalisedPath, const std::string& lang);
// Where the extension of the path's file name begins (its last "."), else the path's length.
size_t ExtensionStart(std::string_view path);
// Localised name `index` of a path cut at its extension into `out`, reusing its memory.
void WriteNameVariant(size_t index, std::string_view stem, std::string_view extension, std::string_view platform,
                      std::string_view lang, std::string& out);

// The components of a path lower-cased (ASCII), split at every "/" and "\", empty
// components kept ("a//b/" has "a", "", "b", ""). One copy of the text, no other allocation.
class CPathComponents {
public:
    explicit CPathComponents(const std::string& path);
    // The next component; none after the last.
    std::optional<std::string_view> Next();

private:
    std::string m_text;
    size_t m_at = 0;
    bool m_done = false;
};

}  // namespace VE::Internal
