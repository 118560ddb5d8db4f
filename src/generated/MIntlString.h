#pragma once
// One localised text of a "strings" file ("String" element): the owner's GUID, the key
// ("type") and the text in eleven languages.

#include "core/Guid.h"
#include "generated/PropertyList.h"

#include <string>

namespace VE {
// Strings belong to records of any kind: items, scenes, widgets, quests.
struct GUID_STRING_OWNER {};
}  // namespace VE

namespace Generated {

enum class EMessageType : int32_t { None, Ok, YesNo, Balloon, Top };

class MIntlString : public VE::TGeneratedModel<MIntlString> {
public:
    static const VE::IPropertyList<MIntlString>& Properties();

    // The text for "EN", "RU", "DE", "FR", "ES" or "JP"; an empty one falls back to en, then
    // ru. Any other code is the caller's error and throws std::logic_error("wtf").
    const std::string& GetText(const std::string& code) const;

    VE::GuidT<VE::GUID_STRING_OWNER> uid;
    std::string name;
    std::string source;
    std::string type;
    std::string ru, en, fr, de, es, jp, da, it, pt, sv, nl;
    EMessageType uitype = EMessageType::None;
};

}  // namespace Generated
