#include "generated/PropertyList.h"

#include "xml/XmlError.h"

#include <cstring>

namespace VE::Internal {

namespace {

constexpr size_t kNotFound = size_t(-1);

// Keys are a few characters long: comparing inline beats a library call per attribute.
bool SameKey(const char* key, const char* name) {
    while (*key && *key == *name) {
        ++key;
        ++name;
    }
    return *key == *name;
}

// Files list the properties in table order, leaving out absent ones, so the search starts
// at the key after the last match and goes round the table once.
size_t FindKey(const char* const* keys, size_t count, const char* name, size_t expected) {
    for (size_t i = expected; i < count; ++i)
        if (SameKey(keys[i], name)) return i;
    for (size_t i = 0; i < expected && i < count; ++i)
        if (SameKey(keys[i], name)) return i;
    return kNotFound;
}

}  // namespace

void CollectPropertyTexts(pugi::xml_node element, const char* const* keys, size_t count, const char** texts) {
    for (size_t i = 0; i < count; ++i) texts[i] = nullptr;
    size_t missing = count;
    size_t expected = 0;
    // The first attribute of a name counts, even when it is empty.
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const size_t i = FindKey(keys, count, attribute.name(), expected);
        if (i == kNotFound || texts[i]) continue;
        texts[i] = attribute.value();
        expected = i + 1;
        --missing;
    }
    // Absent attributes: the first "Attr" child with that "id".
    for (pugi::xml_node attr = element.child("Attr"); attr && missing > 0; attr = attr.next_sibling("Attr")) {
        const pugi::xml_attribute id = attr.attribute("id");
        if (!id) continue;
        const size_t i = FindKey(keys, count, id.value(), 0);
        if (i == kNotFound || texts[i]) continue;
        texts[i] = AttrElementText(attr);
        --missing;
    }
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
