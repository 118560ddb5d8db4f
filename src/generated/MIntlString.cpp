/*
 * Lists the attributes of a localised text and picks the text for a language code. The list is
 * built on the first Properties() call; GetText reads the language members that it names.
 */
#include "generated/MIntlString.h"

#include <stdexcept>

namespace Generated {

using namespace VE;

namespace {

// Ordered as EMessageType: "yesno" is at 2, which is YesNo.
constexpr const char* kMessageTypeTexts[] = {"none", "ok", "yesno", "balloon", "top"};
constexpr TEnumNames kMessageTypeNames("MessageType", kMessageTypeTexts);

}  // namespace

const IPropertyList<MIntlString>& MIntlString::Properties() {
    static const auto list = MakePropertyList<MIntlString>(
        GuidProperty("uid", &MIntlString::uid),
        StringProperty("name", &MIntlString::name),
        StringProperty("source", &MIntlString::source),
        StringProperty("type", &MIntlString::type),
        StringProperty("ru", &MIntlString::ru),
        StringProperty("en", &MIntlString::en),
        StringProperty("fr", &MIntlString::fr),
        StringProperty("de", &MIntlString::de),
        StringProperty("es", &MIntlString::es),
        StringProperty("jp", &MIntlString::jp),
        StringProperty("da", &MIntlString::da),
        StringProperty("it", &MIntlString::it),
        StringProperty("pt", &MIntlString::pt),
        StringProperty("sv", &MIntlString::sv),
        StringProperty("nl", &MIntlString::nl),
        EnumProperty("uitype", &MIntlString::uitype, kMessageTypeNames, EMessageType::None));
    return list;
}

// Returns a reference to a member, so it is valid only while this record lives and changes when
// that member does.
const std::string& MIntlString::GetText(const std::string& code) const {
    const std::string* text = nullptr;
    // Codes match in upper case only. The members da, it, pt, sv and nl have no code here, so "IT"
    // throws.
    if (code == "EN") text = &en;
    else if (code == "RU") text = &ru;
    else if (code == "DE") text = &de;
    else if (code == "FR") text = &fr;
    else if (code == "ES") text = &es;
    else if (code == "JP") text = &jp;
    else throw std::logic_error("wtf");
    if (!text->empty()) return *text;
    // With "DE" asked, de and en empty, this gives ru; if ru is empty too, the result is an empty
    // string.
    return en.empty() ? ru : en;
}

}  // namespace Generated
