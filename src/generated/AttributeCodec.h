#pragma once
// Reading and writing one property of a data-model element. A property is the attribute
// of its key; failing that the text of the first child element "Attr" whose "id" is the
// key; failing that it is absent and reads as the default it was given. Every kind reads
// and writes through its one rule below (Kind::*), which the model property lists use too.

#include "core/Guid.h"
#include "generated/AttributeText.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace VE {

// How a model writes a property back.
enum class EWriteRule { Always, WhenNotDefault, WhenNotEmpty };

// The attribute's text, even when empty; false when the element has no such attribute.
bool GetXmlAttribute(pugi::xml_node element, const char* key, std::string& text);
// The first "Attr" child's text (its first node when that is text or CDATA, else empty).
bool GetXmlAttrElement(pugi::xml_node element, const char* key, std::string& text);
// Both steps without copying: the text inside the document, or null when absent.
const char* FindPropertyText(pugi::xml_node element, const char* key);
// The value an "Attr" element carries.
const char* AttrElementText(pugi::xml_node attr);

// The record and key a property's text is read from, for what the reading tells the author
// about it (AuthorNotices.h).
struct TReadSite {
    pugi::xml_node element;
    const char* key;
};

// A mistake of one record: the error entry "<file>: <kind of record> '<name>' <told>", said once
// per file, record and `what` (the mistake's kind and the name it concerns). The record is named
// by its "id", else its "uid"; without either only its kind is said, and such records of a file
// share one entry.
void SayRecordMistake(pugi::xml_node element, const char* kind, const std::string& what, const std::string& told);
// A pair written with a comma instead of ";" ("760,200", which reads as 760 and 0): said
// once per file, record and key. `word` is the pair's word, `read` the text
// of what it reads as.
void SayCommaPair(TReadSite site, std::string_view word, const std::string& read);
// The vec2 rule for a text that is no plain "x;y", telling the author of a comma pair.
irr::core::vector2df ReadVec2ByGeneralRule(const char* text, TReadSite site);

namespace Kind {

// Each kind: its member type, its usual writing rule, how a text (null: absent) read at a site
// sets the member, and the text it writes.
struct String {
    using Value = std::string;
    static constexpr EWriteRule kWrite = EWriteRule::WhenNotEmpty;
    static void Read(const char* text, const Value& def, Value& out, TReadSite) {
        if (text) out.assign(text);
        else if (def.empty()) out.clear();
        else out = def;
    }
    static std::string Write(const Value& value) { return value; }
};

struct Bool {
    using Value = bool;
    static constexpr EWriteRule kWrite = EWriteRule::WhenNotDefault;
    static void Read(const char* text, Value def, Value& out, TReadSite) { out = text ? StringToBool(text) : def; }
    static std::string Write(Value value) { return BoolToString(value); }
};

struct Int {
    using Value = int32_t;
    static constexpr EWriteRule kWrite = EWriteRule::WhenNotDefault;
    static void Read(const char* text, Value def, Value& out, TReadSite) { out = text ? StringToInt(text) : def; }
    static std::string Write(Value value) { return IntToString(value); }
};

struct Float {
    using Value = float;
    static constexpr EWriteRule kWrite = EWriteRule::WhenNotDefault;
    static void Read(const char* text, Value def, Value& out, TReadSite) { out = text ? StringToFloat(text) : def; }
    static std::string Write(Value value) { return FloatToString(value); }
};

struct UInt64 {
    using Value = uint64_t;
    static constexpr EWriteRule kWrite = EWriteRule::WhenNotDefault;
    static void Read(const char* text, Value def, Value& out, TReadSite) { out = text ? StringToUInt64(text) : def; }
    static std::string Write(Value value) { return UInt64ToString(value); }
};

template <class Tag>
struct Guid {
    using Value = GuidT<Tag>;
    static constexpr EWriteRule kWrite = EWriteRule::Always;
    static void Read(const char* text, const Value& def, Value& out, TReadSite) {
        if (text) TextToGuidWords(text, out);
        else out = def;
    }
    static std::string Write(const Value& value) { return GuidToString(value); }
};

struct Vec2 {
    using Value = irr::core::vector2df;
    static constexpr EWriteRule kWrite = EWriteRule::Always;
    static void Read(const char* text, const Value& def, Value& out, TReadSite site) {
        if (!text) out = def;
        else if (!TryPlainVec2(text, out)) out = ReadVec2ByGeneralRule(text, site);
    }
    static std::string Write(const Value& value) { return Vec2ToString(value); }
};

struct IntPair {
    using Value = TIntPair;
    static constexpr EWriteRule kWrite = EWriteRule::Always;
    static void Read(const char* text, const Value& def, Value& out, TReadSite site) {
        if (!text) {
            out = def;
            return;
        }
        const std::string_view word = FirstWordOf(text);
        out = StringToIntPair(word);
        // A comma pair reads its second number as 0.
        if (out.Height == 0 && IsCommaPair(word)) SayCommaPair(site, word, IntPairToString(out));
    }
    static std::string Write(const Value& value) { return IntPairToString(value); }
};

struct Color {
    using Value = TColor_t;
    static constexpr EWriteRule kWrite = EWriteRule::Always;
    static void Read(const char* text, const Value& def, Value& out, TReadSite) { out = text ? TextToColor(text) : def; }
    static std::string Write(const Value& value) { return ColorToString(value); }
};

// Radians in the model, degrees in the file.
struct Angle {
    using Value = float;
    static constexpr EWriteRule kWrite = EWriteRule::Always;
    static void Read(const char* text, Value def, Value& out, TReadSite) { out = text ? DegreesTextToRadians(text) : def; }
    static std::string Write(Value value) { return RadiansToDegreesText(value); }
};

// Absent or empty leaves the set as it was; there is no other default.
struct Tags {
    using Value = TTagSet;
    static constexpr EWriteRule kWrite = EWriteRule::WhenNotEmpty;
    static void Read(const char* text, const Value&, Value& out, TReadSite) { ParseTags(text ? text : "", out); }
    static std::string Write(const Value& value) { return TagsToString(value); }
};

// The list is always emptied first.
struct Points {
    using Value = TPointList;
    static constexpr EWriteRule kWrite = EWriteRule::WhenNotEmpty;
    static void Read(const char* text, const Value&, Value& out, TReadSite) { ParsePoints(text ? text : "", out); }
    static std::string Write(const Value& value) { return PointsToString(value); }
};

}  // namespace Kind

// Appends one attribute at the end of the element's attributes.
void AppendXmlAttribute(pugi::xml_node element, const char* key, const std::string& text);

template <class TKind>
typename TKind::Value ReadAttributeAs(pugi::xml_node element, const char* key, const typename TKind::Value& def) {
    typename TKind::Value value = def;
    TKind::Read(FindPropertyText(element, key), def, value, TReadSite{element, key});
    return value;
}

template <class TKind>
void WriteAttributeAs(pugi::xml_node element, const char* key, const typename TKind::Value& value) {
    AppendXmlAttribute(element, key, TKind::Write(value));
}

// The codec by kind, for readers that take single properties (configuration, particles).
inline std::string ReadStringAttribute(pugi::xml_node e, const char* key, const std::string& def) {
    return ReadAttributeAs<Kind::String>(e, key, def);
}
inline bool ReadBoolAttribute(pugi::xml_node e, const char* key, bool def) { return ReadAttributeAs<Kind::Bool>(e, key, def); }
inline int32_t ReadIntAttribute(pugi::xml_node e, const char* key, int32_t def) { return ReadAttributeAs<Kind::Int>(e, key, def); }
inline float ReadFloatAttribute(pugi::xml_node e, const char* key, float def) { return ReadAttributeAs<Kind::Float>(e, key, def); }
inline uint64_t ReadUInt64Attribute(pugi::xml_node e, const char* key, uint64_t def) {
    return ReadAttributeAs<Kind::UInt64>(e, key, def);
}
template <class Tag>
GuidT<Tag> ReadGuidAttribute(pugi::xml_node e, const char* key, const GuidT<Tag>& def) {
    return ReadAttributeAs<Kind::Guid<Tag>>(e, key, def);
}
inline irr::core::vector2df ReadVec2Attribute(pugi::xml_node e, const char* key, const irr::core::vector2df& def) {
    return ReadAttributeAs<Kind::Vec2>(e, key, def);
}
inline TIntPair ReadSizeAttribute(pugi::xml_node e, const char* key, const TIntPair& def) {
    return ReadAttributeAs<Kind::IntPair>(e, key, def);
}
inline TColor_t ReadAttributeValue(pugi::xml_node e, const char* key, const TColor_t& def) {
    return ReadAttributeAs<Kind::Color>(e, key, def);
}
inline float ReadAngleAttribute(pugi::xml_node e, const char* key, float def) { return ReadAttributeAs<Kind::Angle>(e, key, def); }
inline void ReadTagsAttribute(pugi::xml_node e, const char* key, TTagSet& tags) {
    Kind::Tags::Read(FindPropertyText(e, key), tags, tags, TReadSite{e, key});
}
inline void ReadPointListAttribute(pugi::xml_node e, const char* key, TPointList& points) {
    Kind::Points::Read(FindPropertyText(e, key), points, points, TReadSite{e, key});
}

inline void WriteStringAttribute(pugi::xml_node e, const char* key, const std::string& v) { WriteAttributeAs<Kind::String>(e, key, v); }
inline void WriteBoolAttribute(pugi::xml_node e, const char* key, bool v) { WriteAttributeAs<Kind::Bool>(e, key, v); }
inline void WriteIntAttribute(pugi::xml_node e, const char* key, int32_t v) { WriteAttributeAs<Kind::Int>(e, key, v); }
inline void WriteFloatAttribute(pugi::xml_node e, const char* key, float v) { WriteAttributeAs<Kind::Float>(e, key, v); }
inline void WriteUInt64Attribute(pugi::xml_node e, const char* key, uint64_t v) { WriteAttributeAs<Kind::UInt64>(e, key, v); }
template <class Tag>
void WriteGuidAttribute(pugi::xml_node e, const char* key, const GuidT<Tag>& v) {
    WriteAttributeAs<Kind::Guid<Tag>>(e, key, v);
}
inline void WriteVec2Attribute(pugi::xml_node e, const char* key, const irr::core::vector2df& v) {
    WriteAttributeAs<Kind::Vec2>(e, key, v);
}
inline void WriteSizeAttribute(pugi::xml_node e, const char* key, const TIntPair& v) { WriteAttributeAs<Kind::IntPair>(e, key, v); }
inline void WriteColorAttribute(pugi::xml_node e, const char* key, const TColor_t& v) { WriteAttributeAs<Kind::Color>(e, key, v); }
inline void WriteAngleAttribute(pugi::xml_node e, const char* key, float radians) { WriteAttributeAs<Kind::Angle>(e, key, radians); }
inline void WriteTagsAttribute(pugi::xml_node e, const char* key, const TTagSet& v) { WriteAttributeAs<Kind::Tags>(e, key, v); }
inline void WritePointListAttribute(pugi::xml_node e, const char* key, const TPointList& v) {
    WriteAttributeAs<Kind::Points>(e, key, v);
}

}  // namespace VE
