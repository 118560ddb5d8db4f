/*
 * Collects texts into one map of groups by owner, each group a map by key. LoadAll walks the
 * locations and their sub-folders, then reads the import file; both paths store through SetString,
 * so the order of reading decides which text of a repeated key remains.
 */
#include "data/IntlString.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "data/DataFolders.h"
#include "platform/FileSystem.h"
#include "xml/XmlError.h"
#include "xml/XmlReader.h"
#include "xml/XmlRecordLoader.h"
#include "generated/AttributeCodec.h"

#include <boost/algorithm/string/split.hpp>

#include <set>
#include <vector>

namespace VE {

CIntlString::TGroup* CIntlString::GetGroup(const TGuidWords& owner, bool create) {
    auto it = m_groups.find(owner);
    if (it != m_groups.end()) return &it->second;
    if (!create) return nullptr;
    // The map's nodes do not move, so this pointer stays valid while other groups are added.
    return &m_groups[owner];
}

CIntlString::TEntry* CIntlString::FindString(const TGuidWords& owner, const std::string& key) {
    TGroup* group = GetGroup(owner, false);
    // The index operator inserts a missing key, so even a lookup can grow the group.
    return group ? &(*group)[key] : nullptr;
}

void CIntlString::SetString(const TGuidWords& owner, const std::string& key, const TEntry& entry) {
    (*GetGroup(owner, true))[key] = entry;
}

void CIntlString::LoadStringFiles(const TPathTemplate& folder) {
    IResourcePack* pack = GetResourcePack();
    std::set<std::string> names;
    if (!pack || !pack->EnumFiles(folder, names)) return;
    const std::string language = Platform::GetLang();
    for (const std::string& name : names) {
        const bool read = ReadXmlRecords(folder.Join(name), "Strings", "String", name, [&](pugi::xml_node element) {
            Model record;
            record.Load(element);
            SetString(record.uid, record.type, TEntry{record.GetText(language), record.uitype});
        });
        // Leaves the whole function, so the files after this one by name stay unread, while
        // strings already stored are kept.
        if (!read) return;
    }
}

void CIntlString::LoadImportStrings() {
    static const char* const kPath = "data/import-strings.xml";
    IResourcePack* pack = GetResourcePack();
    if (!pack || !pack->FileExists(kPath)) return;
    RunXmlLoadStep(kPath, [&] {
        CXmlReader reader(kPath, "titles");
        for (pugi::xml_node title : reader.GetRoot().children("title")) {
            std::vector<std::string> parts;
            const std::string id = ReadStringAttribute(title, "id", "");
            boost::split(parts, id, [](char c) { return c == ':'; });
            // An id needs exactly one colon: "a:b" gives two parts, while "ab" gives one and
            // "a:b:c" three. This return leaves the lambda without an error, and titles stored
            // earlier remain.
            if (parts.size() != 2) return;
            SetString(ParseGuidWords(parts[0]), parts[1],
                      TEntry{ReadStringAttribute(title, "title_content", ""), Generated::EMessageType(0)});
        }
    });
}

void CIntlString::LoadAll() {
    ForEachLocation([this](const std::string& location, const std::set<std::string>& scenes) {
        const TPathTemplate locationFolder = TPathTemplate(kLocationsFolder).Join(location);
        LoadStringFiles(locationFolder.Join("strings"));
        // The set holds every sub-folder, not just scenes, so a "strings" folder below "items" or
        // "quests" is read too.
        for (const std::string& scene : scenes) LoadStringFiles(locationFolder.Join(scene).Join("strings"));
    });
    LoadImportStrings();
    GetAppLog() << "Strings loaded: " << uint32_t(m_groups.size()) << " groups";
}

}  // namespace VE
