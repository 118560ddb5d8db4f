#pragma once
// Localised texts by owner GUID and key, in the current language ("EN", with the Russian text
// where a record has no English one). Filled from the "strings" folders of every location and
// scene folder and then from "data/import-strings.xml"; a later store of a key wins.

#include "core/Guid.h"
#include "core/PathTemplate.h"
#include "generated/MIntlString.h"

#include <map>
#include <string>

namespace VE {

class CIntlString {
public:
    // The loader reads every record as one.
    class Model : public Generated::MIntlString {};

    struct TEntry {
        std::string text;
        Generated::EMessageType type = Generated::EMessageType(0);
    };
    using TGroup = std::map<std::string, TEntry>;
    using TGuid = GuidT<GUID_SCENE>;

    // None without create; with create a new empty group.
    TGroup* GetGroup(const TGuidWords& owner, bool create);
    // None when the owner has no group; a missing key is added empty to an existing group.
    TEntry* FindString(const TGuidWords& owner, const std::string& key);
    void SetString(const TGuidWords& owner, const std::string& key, const TEntry& entry);

    // Every file of one folder, by name (I/O). A broken file ends the folder.
    void LoadStringFiles(const TPathTemplate& folder);
    // "data/import-strings.xml" (I/O); a malformed id ends the import.
    void LoadImportStrings();
    // Every location's and scene's strings, then the import file (I/O). Adds to what is there.
    void LoadAll();

    size_t GroupCount() const { return m_groups.size(); }

private:
    struct TGuidLess {
        bool operator()(const TGuidWords& a, const TGuidWords& b) const { return GuidWordsLess(a, b); }
    };
    std::map<TGuidWords, TGroup, TGuidLess> m_groups;
};

// The game database's text of (owner, key); none when the owner has no group or the group no
// such key (nothing is added, unlike FindString), or before the database exists. Defined with
// the database (GameDatabase.cpp).
const std::string* GetLocalizedString(const TGuidWords& owner, const std::string& key);

}  // namespace VE
