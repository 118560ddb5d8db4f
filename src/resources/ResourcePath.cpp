/*
 * Works on resource paths as text: strips the "//:" prefix, checks for parent steps, finds the
 * extension, builds the localised names and splits a path into lower-cased components. The checks
 * for parent steps and extensions know only "/" as a separator, so backslashes must have been
 * replaced by NormaliseResourcePath first; CPathComponents takes both.
 */
#include "resources/ResourcePath.h"

#include "core/TextAffixes.h"
#include "platform/AsciiCase.h"
#include "platform/FileSystem.h"

#include <algorithm>

namespace VE::Internal {

std::string NormaliseResourcePath(const std::string& text) {
    std::string path = StartsWith(text, "//:") ? text.substr(3) : text;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Only strips the prefix and leaves backslashes alone. The result views the caller's text and must
// not outlive it.
std::string_view NormalisePathText(std::string_view pathText) {
    return pathText.substr(0, 3) == "//:" ? pathText.substr(3) : pathText;
}

bool StaysInsideBaseFolder(std::string_view path) {
    if (!path.empty() && path[0] == '/') return false;
    // Every read asks this: look for ".." once, and only then at its neighbours.
    for (size_t dots = path.find(".."); dots != std::string_view::npos; dots = path.find("..", dots + 1)) {
        // Only a whole ".." component counts: "a..b" passes, while "a/../b" is refused even though
        // it leads back inside. An empty path passes.
        const bool starts = dots == 0 || path[dots - 1] == '/';
        const bool ends = dots + 2 == path.size() || path[dots + 2] == '/';
        if (starts && ends) return false;
    }
    return true;
}

size_t ExtensionStart(std::string_view path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "ui/logo.png" gives 7, "ui.v2/logo" gives
    // its full length, meaning no extension.
    return dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) ? path.size() : dot;
}

void WriteNameVariant(size_t index, std::string_view stem, std::string_view extension, std::string_view platform,
                      std::string_view lang, std::string& out) {
    // Both tables are read at the same index, which is not checked. Index 3 with stem "logo",
    // ".png" and language "en" gives "logo,-,en.png". The views must not point into `out`, which
    // is overwritten first.
    const std::string_view middles[kNameVariantCount] = {platform, kEditionCode, kEditionCode, "-"};
    const std::string_view ends[kNameVariantCount] = {lang, lang, "-", lang};
    out.assign(stem).append(1, ',').append(middles[index]).append(1, ',').append(ends[index]).append(extension);
}

std::array<TNameVariant, kNameVariantCount> MakeNameVariants(const std::string& normalisedPath, const std::string& lang) {
    // Has to keep the order of the tables in WriteNameVariant.
    static const char* const kKinds[kNameVariantCount] = {"EDITION.LNG", "EDITION.LNG", "EDITION.*", "*.LNG"};
    const size_t extension = ExtensionStart(normalisedPath);
    const std::string_view stem = std::string_view(normalisedPath).substr(0, extension);
    const std::string_view ext = std::string_view(normalisedPath).substr(extension);
    const std::string platform = Platform::GetPlatformName();
    std::array<TNameVariant, kNameVariantCount> variants;
    for (size_t i = 0; i < kNameVariantCount; ++i) {
        WriteNameVariant(i, stem, ext, platform, lang, variants[i].path);
        variants[i].kind = kKinds[i];
    }
    return variants;
}

CPathComponents::CPathComponents(const std::string& path) : m_text(Platform::ToLowerAscii(path)) {}

// Returned views point into the object's own lower-cased copy. Empty components are kept: "a//b"
// gives "a", "" and "b", "a/" ends with "", and an empty path gives one "".
std::optional<std::string_view> CPathComponents::Next() {
    if (m_done) return std::nullopt;
    const size_t separator = m_text.find_first_of("/\\", m_at);
    const std::string_view component = std::string_view(m_text).substr(
        m_at, separator == std::string::npos ? std::string::npos : separator - m_at);
    if (separator == std::string::npos)
        m_done = true;
    else
        m_at = separator + 1;
    return component;
}

}  // namespace VE::Internal
