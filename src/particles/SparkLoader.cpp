/*
 * Turns the text of an effect file into groups looked up by name, plus preview settings. LoadText
 * parses the text into a document that lives only for that call and hands it to ParseSystem, which
 * fills both members. A second text adds to the same group map.
 */
#include "particles/SparkLoader.h"

#include "core/LogWriter.h"

#include <algorithm>

namespace QRT {

namespace {

// CDATA, escapes and line ends as XML has them, attribute values with their white space
// trimmed and collapsed; white-space-only text is dropped.
constexpr unsigned kParseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_wnorm_attribute;

uint32_t LineOfOffset(const std::string& text, ptrdiff_t offset) {
    // The clamp keeps the end iterator inside the text whatever offset the parser reports.
    const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, ptrdiff_t(text.size()));
    return uint32_t(1 + std::count(text.begin(), end, '\n'));
}

}  // namespace

CPreviewPreferences::CPreviewPreferences() { camera_zlimits.set(0.05f, 1000.0f); }

void CPreviewPreferences::Load(pugi::xml_node element) {
    MPreviewPreferences::Load(element);
    // Only a size with both sides 0 is replaced; 800 x 0 stays as read.
    if (window_size.Width == 0 && window_size.Height == 0) window_size = VE::TIntPair(1024, 768);
}

CSparkLoader::CSparkLoader(const std::string& text) { LoadText(text); }

void CSparkLoader::LoadText(const std::string& text) {
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_auto);
    if (!result) {
        VE::GetAppLog().BeginError() << "XML Error for particle effects -- " << result.description() << ", line "
                                     << LineOfOffset(text, result.offset);
    }
    // Runs after a parse error too, since pugixml keeps the nodes it read before the fault.
    ParseSystem(document);
}

void CSparkLoader::ParseSystem(const pugi::xml_document& document) {
    const pugi::xml_node system = document.child("System");
    if (!system) return;
    m_preview.Load(system.child("Preview"));
    for (pugi::xml_node element : system.children("Group")) LoadByName(element, m_groups);
}

}  // namespace QRT
