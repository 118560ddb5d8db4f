#include "xml/XmlReader.h"

#include "core/LogWriter.h"
#include "xml/XmlError.h"
#include "xml/XmlText.h"

#include <utf8.h>

#include <algorithm>

namespace VE {

namespace {

// Line of a parse failure, counted in the text as it was before the in-place parse changed
// it (I/O: the resource is read again, which happens only for broken files).
uint32_t LineOfOffset(const TPathTemplate& path, ptrdiff_t offset) {
    const Internal::TXmlText text = Internal::ReadXmlText(path);
    const char* chars = text.Chars();
    if (!chars) return 1;
    const ptrdiff_t end = std::min<ptrdiff_t>(offset, text.length);
    uint32_t line = 1;
    for (ptrdiff_t i = 0; i < end; ++i) {
        if (chars[i] == '\n') ++line;
        else if (chars[i] == '\r' && (i + 1 >= end || chars[i + 1] != '\n')) ++line;
    }
    return line;
}

}  // namespace

CXmlReader::CXmlReader(const TPathTemplate& path, std::string rootName)
    : m_fileName(m_document, path.GetString()), m_rootName(std::move(rootName)) {
    Internal::TXmlText text;
    try {
        text = Internal::ReadXmlText(path);
    } catch (const utf8::exception& e) {
        // A broken UTF-16 file must not end the loading of everything else.
        m_parseError = e.what();
        GetAppLog().BeginError() << "XML Error for " << path.GetString() << " -- " << e.what();
        return;
    }
    m_size = text.resourceSize;
    if (m_size == 0) {
        GetAppLog() << "Empty XML resource " << path.GetString();
        return;
    }
    m_text = std::move(text.bytes);
    const pugi::xml_parse_result result =
        m_document.load_buffer_inplace(m_text.get(), text.length, pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        m_parseError = result.description();
        GetAppLog().BeginError() << "XML Error for " << path.GetString() << " -- " << result.description();
        GetAppLog().BeginError() << "line " << LineOfOffset(path, result.offset);
    }
}

pugi::xml_node CXmlReader::GetRoot() const { return m_document.child(m_rootName.c_str()); }

void CXmlReader::OnError(const std::string& message) { throw XXmlError(message); }

}  // namespace VE
