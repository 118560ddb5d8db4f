/*
 * Ties parsed nodes back to the file they came from through one shared list of live file names. A
 * name enters the list when it is built and leaves it when it is destroyed, so a lookup succeeds
 * only while the owner of the document still holds its name.
 */
#include "xml/XmlFileNames.h"

#include "core/AuthorNotices.h"

#include <algorithm>
#include <vector>

namespace VE {

namespace {

// The live names, the latest last; readers nest only a few deep.
std::vector<const Internal::CXmlFileName*>& LiveNames() {
    static std::vector<const Internal::CXmlFileName*> names;
    return names;
}

}  // namespace

const std::string* FindXmlFileOf(pugi::xml_node node) {
    if (!node) return nullptr;
    const std::vector<const Internal::CXmlFileName*>& names = LiveNames();
    // The newest name is tried first, as the innermost reader's records are the likeliest to be
    // asked about.
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        if ((*name)->Holds(node)) return &(*name)->Path();
    return nullptr;
}

void SayRecordMistakeOnce(pugi::xml_node node, const char* kind, const std::string& name, const std::string& text) {
    if (const std::string* file = FindXmlFileOf(node)) SayAuthorMistakeOnce(kind, *file, name, text);
}

namespace Internal {

CXmlFileName::CXmlFileName(const pugi::xml_document& document, std::string path)
    : m_document(document), m_path(std::move(path)) {
    LiveNames().push_back(this);
}

CXmlFileName::~CXmlFileName() {
    std::vector<const CXmlFileName*>& names = LiveNames();
    // Searched by address instead of popped from the end, so names may be destroyed in any order.
    names.erase(std::find(names.begin(), names.end(), this));
}

}  // namespace Internal

}  // namespace VE
