#pragma once
// Reads one XML data file through the application's resource file system and parses it in
// place. Missing, empty, malformed and undecodable files are logged here and leave an empty
// (or partial) document; the constructor never throws for bad input. Records are read from
// GetRoot() by the models, whose errors are XXmlError and are logged by the loaders.

#include "core/PathTemplate.h"
#include "xml/XmlFileNames.h"

#include <pugixml.hpp>

#include "interfaces/IResourcePack.h"

#include <cstdint>
#include <string>

namespace VE {

class CXmlReader {
public:
    // Reads and parses at once (I/O, one buffer of the file's size).
    CXmlReader(const TPathTemplate& path, std::string rootName);
    virtual ~CXmlReader() = default;

    CXmlReader(const CXmlReader&) = delete;
    CXmlReader& operator=(const CXmlReader&) = delete;

    // The top-level element of the root name (case-sensitive); null when there is none.
    pugi::xml_node GetRoot() const;

    // The parser's description when the text was malformed (the document then holds what was
    // parsed before the fault); empty when it parsed.
    const std::string& GetParseError() const { return m_parseError; }

    // Throws XXmlError with the message.
    virtual void OnError(const std::string& message);

private:
    // The document's names and values point into m_text, so it lives as long as the reader.
    pugi::xml_document m_document;
    // Names the file for what its records' readers say about them.
    Internal::CXmlFileName m_fileName;
    std::string m_rootName;
    std::string m_parseError;
    TResourceBuffer m_text;
    uint32_t m_size = 0;
};

}  // namespace VE
