#pragma once
// The loaders' one pattern for an XML data file: read it, walk the records of one element
// name in document order, and let an XXmlError stop that file with the log line
// "<file> load error:\n<message>" while the game goes on with the next file.

#include "core/PathTemplate.h"
#include "xml/XmlReader.h"

#include <functional>
#include <string>

namespace VE {

// Runs one loading step; an XXmlError thrown by it is logged under the file's
// identification (a path, or "scene // file" as the caller gives it). False when it failed.
bool RunXmlLoadStep(const std::string& identification, const std::function<void()>& step);

// Hands every `recordName` child of the file's root to `visit`, in document order. The
// visitor makes a fresh record, loads it and stores it only after its Load returned, so a
// record whose Load throws is never kept; the records before it stay. I/O.
template <class TVisit>
bool ReadXmlRecords(const TPathTemplate& path, const std::string& rootName, const char* recordName,
                    const std::string& identification, TVisit&& visit) {
    return RunXmlLoadStep(identification, [&] {
        CXmlReader reader(path, rootName);
        for (pugi::xml_node record : reader.GetRoot().children(recordName)) visit(record);
    });
}

}  // namespace VE
