#include "resources/ResourcePath.h"

#include "platform/AsciiCase.h"
#include "platform/FileSystem.h"

#include <algorithm>

namespace VE::Internal {

std::string NormaliseResourcePath(const std::string& text) {
    std::string path = text.rfind("//:", 0) == 0 ? text.substr(3) : text;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool StaysInsideBaseFolder(const std::string& normalisedPath) {
    if (!normalisedPath.empty() && normalisedPath[0] == '/') return false;
    for (size_t start = 0;;) {
        const size_t slash = normalisedPath.find('/', start);
        if (normalisedPath.compare(start, slash == std::string::npos ? std::string::npos : slash - start, "..") == 0)
            return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::array<TNameVariant, 4> MakeNameVariants(const std::string& normalisedPath, const std::string& lang) {
    const size_t slash = normalisedPath.rfind('/');
    const size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string dir = normalisedPath.substr(0, fileStart);
    const std::string file = normalisedPath.substr(fileStart);
    const size_t dot = file.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : file.substr(dot);
    const std::string stem = file.substr(0, file.size() - ext.size());
    const std::string edition(kEditionCode);
    return {{{dir + stem + "," + Platform::GetPlatformName() + "," + lang + ext, "EDITION.LNG"},
             {dir + stem + "," + edition + "," + lang + ext, "EDITION.LNG"},
             {dir + stem + "," + edition + ",-" + ext, "EDITION.*"},
             {dir + stem + ",-," + lang + ext, "*.LNG"}}};
}

CPathComponents::CPathComponents(const std::string& path) : m_text(Platform::ToLowerAscii(path)) {}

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
