#pragma once
// Which data file a parsed record came from, so that what is read from a record can name its
// file: every CXmlReader names its document's file for as long as it lives.

#include <pugixml.hpp>

#include <string>

namespace VE {

// The resource path of the file whose document holds the node; null when its document was not
// read by a live CXmlReader (the configuration, particle effects, texts parsed elsewhere).
const std::string* FindXmlFileOf(pugi::xml_node node);

// SayAuthorMistakeOnce (core/AuthorNotices.h) with the file of the node's document; nothing
// when the document names no file.
void SayRecordMistakeOnce(pugi::xml_node node, const char* kind, const std::string& name, const std::string& text);

namespace Internal {

// Names a document's file while it lives; a reader holds one for its document.
class CXmlFileName {
public:
    CXmlFileName(const pugi::xml_document& document, std::string path);
    ~CXmlFileName();

    CXmlFileName(const CXmlFileName&) = delete;
    CXmlFileName& operator=(const CXmlFileName&) = delete;

    bool Holds(pugi::xml_node node) const { return node.root() == m_document; }
    const std::string& Path() const { return m_path; }

private:
    pugi::xml_node m_document;
    std::string m_path;
};

}  // namespace Internal

}  // namespace VE
