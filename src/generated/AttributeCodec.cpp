/*
 * Looks up one property of an XML element by key and words the messages about mistakes in a
 * record. FindPropertyText sets the lookup order, and the two Get functions each take one of its
 * steps and copy the text. The messages use the same lookup to name the record, then pass through
 * SayRecordMistake to the call that says them once.
 */
#include "generated/AttributeCodec.h"

#include "xml/XmlFileNames.h"

#include <cstring>

namespace VE {

namespace {

// The first "Attr" with a matching id wins and those without an id are passed over; no match gives
// a null node, which tests false.
pugi::xml_node FindAttrElement(pugi::xml_node element, const char* key) {
    for (pugi::xml_node attr = element.child("Attr"); attr; attr = attr.next_sibling("Attr")) {
        const pugi::xml_attribute id = attr.attribute("id");
        if (id && std::strcmp(id.value(), key) == 0) return attr;
    }
    return {};
}

// The record as its author knows it: its "id", else its "uid", as written; empty when it has
// neither.
std::string RecordAuthorName(pugi::xml_node element) {
    // An empty "id" counts as missing: id="" with uid="7" gives "7".
    for (const char* key : {"id", "uid"})
        if (const char* text = FindPropertyText(element, key); text && *text) return text;
    return std::string();
}

}  // namespace

const char* AttrElementText(pugi::xml_node attr) {
    const pugi::xml_node first = attr.first_child();
    // Only the first child counts, so text after a nested element reads as empty.
    if (first && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) return first.value();
    return "";
}

const char* FindPropertyText(pugi::xml_node element, const char* key) {
    // An attribute that is present but empty still wins: it gives "", not null, so neither the
    // "Attr" child nor the default is used.
    if (const pugi::xml_attribute attribute = element.attribute(key)) return attribute.value();
    if (const pugi::xml_node attr = FindAttrElement(element, key)) return AttrElementText(attr);
    return nullptr;
}

bool GetXmlAttribute(pugi::xml_node element, const char* key, std::string& text) {
    const pugi::xml_attribute attribute = element.attribute(key);
    if (!attribute) return false;
    text = attribute.value();
    return true;
}

bool GetXmlAttrElement(pugi::xml_node element, const char* key, std::string& text) {
    const pugi::xml_node attr = FindAttrElement(element, key);
    if (!attr) return false;
    text = AttrElementText(attr);
    return true;
}

void SayRecordMistake(pugi::xml_node element, const char* kind, const std::string& what, const std::string& told) {
    // Said once per record and what: a file may hold many records, each its own mistake.
    const std::string record = RecordAuthorName(element);
    const std::string named = record.empty() ? std::string() : " '" + record + "'";
    // The line break keeps record and mistake apart in the key, so "a" with "bc" differs from "ab"
    // with "c".
    SayRecordMistakeOnce(element, kind, record + "\n" + what, std::string(element.name()) + named + " " + told);
}

void SayCommaPair(TReadSite site, std::string_view word, const std::string& read) {
    SayRecordMistake(site.element, "comma pair", site.key,
                     std::string(site.key) + " \"" + std::string(word) + "\" is written with a comma and reads as " +
                         read + ": a pair's numbers are separated by \";\"");
}

irr::core::vector2df ReadVec2ByGeneralRule(const char* text, TReadSite site) {
    const std::string_view word = FirstWordOf(text);
    // For "760,200" the number stops at the comma and no second piece exists, so the message shows
    // "760;0" and that value is still returned.
    const irr::core::vector2df value = StringToVec2(word);
    if (IsCommaPair(word)) SayCommaPair(site, word, Vec2ToString(value));
    return value;
}

void AppendXmlAttribute(pugi::xml_node element, const char* key, const std::string& text) {
    // An existing key is not looked for: writing it twice leaves two attributes, and reading finds
    // the first.
    element.append_attribute(key).set_value(text.c_str());
}

}  // namespace VE
