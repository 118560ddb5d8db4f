#include "generated/PropertyList.h"

#include "xml/XmlError.h"

#include <algorithm>
#include <iterator>

namespace VE::Internal {

namespace {

constexpr size_t kNotFound = size_t(-1);

// The first three characters (fewer for a shorter name): they tell apart the keys that share
// a prefix ("i_cli", "i_alpha"; "s_click", "s_enter").
unsigned NameHash(const char* name) {
    unsigned hash = uint8_t(name[0]);
    if (name[0]) {
        hash = hash * 31 + uint8_t(name[1]);
        if (name[1]) hash = hash * 31 + uint8_t(name[2]);
    }
    return hash;
}

// Off the loading path: only a record holding a name no key has gets here.
[[gnu::cold, gnu::noinline]] void SayUnknownName(pugi::xml_node element, const char* name) {
    SayRecordMistake(element, "unknown attribute", name,
                     std::string("has the attribute '") + name + "', which " + element.name() +
                         " records do not have: it is not read");
}

}  // namespace

CPropertyKeys::CPropertyKeys(const char* const* keys, size_t count) : m_keys(), m_count(count) {
    std::fill(std::begin(m_firstInBucket), std::end(m_firstInBucket), kNone);
    std::fill(std::begin(m_nextInBucket), std::end(m_nextInBucket), kNone);
    // Each bucket chains its keys in table order, so a repeated key finds its first property.
    for (size_t i = count; i-- > 0;) {
        m_keys[i] = keys[i];
        uint8_t& first = m_firstInBucket[NameHash(keys[i]) % kBuckets];
        m_nextInBucket[i] = first;
        first = uint8_t(i);
    }
}

size_t CPropertyKeys::Find(const char* name) const {
    for (uint8_t i = m_firstInBucket[NameHash(name) % kBuckets]; i != kNone; i = m_nextInBucket[i])
        if (SameShortText(m_keys[i], name)) return i;
    return kNotFound;
}

uint64_t CPropertyKeys::CollectTexts(pugi::xml_node element, const char** texts) const {
    uint64_t found = 0;
    size_t missing = m_count;
    // The first attribute of a name counts, even when it is empty. A parsed attribute always
    // has a name: the empty name is pugixml's answer past the last one.
    for (pugi::xml_attribute attribute = element.first_attribute();; attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        if (!*name) break;
        const size_t i = Find(name);
        if (i == kNotFound) {
            SayUnknownName(element, name);
            continue;
        }
        if (found >> i & 1) continue;
        texts[i] = attribute.value();
        found |= uint64_t(1) << i;
        --missing;
    }
    // Absent attributes: the first "Attr" child with that "id". The children's names are
    // compared inline: most elements with children have none named "Attr".
    for (pugi::xml_node attr = element.first_child(); attr && missing > 0; attr = attr.next_sibling()) {
        if (!SameShortText(attr.name(), "Attr")) continue;
        const pugi::xml_attribute id = attr.attribute("id");
        if (!id) continue;
        const size_t i = Find(id.value());
        if (i == kNotFound) {
            SayUnknownName(element, id.value());
            continue;
        }
        if (found >> i & 1) continue;
        texts[i] = AttrElementText(attr);
        found |= uint64_t(1) << i;
        --missing;
    }
    return found;
}

int32_t ReadRequiredEnum(const TEnumNames& names, const char* key, const char* text) {
    if (!text || !*text)
        throw XXmlError(std::string("Missing required attribute '") + key + "' for property '" + names.TypeName() + "'");
    const int32_t value = names.Find(text);
    if (value < 0) throw XXmlError(std::string("Bad value '") + text + "' for property '" + names.TypeName() + "'");
    return value;
}

const char* EnumNameOrThrow(const TEnumNames& names, int32_t value) {
    const char* name = names.NameOf(value);
    if (!name) throw XXmlError(std::string("Bad value for '") + names.TypeName() + "'");
    return name;
}

}  // namespace VE::Internal
