#pragma once
// The particle-effect files' own value rules, beside the data models' codec
// (generated/AttributeCodec.h), whose string, bool and int rules they share:
//   - a float is the longest decimal or exponent number after leading white space; unlike
//     the codec's atof, hexadecimal numbers, infinity and NaN are not numbers here ("0x10"
//     reads 0, "inf" reads 0);
//   - vec2, vec3 and int pairs read the first word split at ";" with empty pieces dropped
//     ("1;;3" is 1, 3, 0); components without a piece are 0;
//   - lists split the whole text at blanks (U+0020 only), empty pieces dropped; a piece of
//     other white space alone reads as 0; a point of a point list reads like a vec2;
//   - an enum text outside its table reads as the default, and writing a value outside the
//     table throws QRT::XXmlError.

#include "generated/AttributeCodec.h"
#include "generated/EnumNames.h"

#include <vector3d.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace QRT {

// What writing a particle model can fail with. `message` holds the text, which what()
// answers too.
class XXmlError : public std::exception {
public:
    explicit XXmlError(std::string text) : message(std::move(text)) {}
    const char* what() const noexcept override { return message.c_str(); }

    std::string message;
};

// The float rule on a zero-terminated text.
float ReadFloat(const char* text);

namespace Kind {

struct Float {
    using Value = float;
    static constexpr VE::EWriteRule kWrite = VE::EWriteRule::WhenNotDefault;
    static void Read(const char* text, Value def, Value& out, VE::TReadSite) { out = text ? ReadFloat(text) : def; }
    static std::string Write(Value value) { return VE::FloatToString(value); }
};

struct Vec2 {
    using Value = irr::core::vector2df;
    static constexpr VE::EWriteRule kWrite = VE::EWriteRule::Always;
    static void Read(const char* text, const Value& def, Value& out, VE::TReadSite);
    static std::string Write(const Value& value) { return VE::Vec2ToString(value); }
};

struct Vec3 {
    using Value = irr::core::vector3df;
    static constexpr VE::EWriteRule kWrite = VE::EWriteRule::Always;
    static void Read(const char* text, const Value& def, Value& out, VE::TReadSite);
    static std::string Write(const Value& value);
};

struct IntPair {
    using Value = VE::TIntPair;
    static constexpr VE::EWriteRule kWrite = VE::EWriteRule::Always;
    static void Read(const char* text, const Value& def, Value& out, VE::TReadSite);
    static std::string Write(const Value& value) { return VE::IntPairToString(value); }
};

struct FloatList {
    using Value = std::vector<float>;
    static constexpr VE::EWriteRule kWrite = VE::EWriteRule::WhenNotEmpty;
    static void Read(const char* text, const Value& def, Value& out, VE::TReadSite);
    static std::string Write(const Value& value);
};

struct IntList {
    using Value = std::vector<int32_t>;
    static constexpr VE::EWriteRule kWrite = VE::EWriteRule::WhenNotEmpty;
    static void Read(const char* text, const Value& def, Value& out, VE::TReadSite);
    static std::string Write(const Value& value);
};

struct PointList {
    using Value = VE::TPointList;
    static constexpr VE::EWriteRule kWrite = VE::EWriteRule::WhenNotEmpty;
    static void Read(const char* text, const Value& def, Value& out, VE::TReadSite);
    static std::string Write(const Value& value) { return VE::PointsToString(value); }
};

}  // namespace Kind

// An enum property of a particle model.
template <class TModel, class TEnum>
struct TEnumProperty {
    const char* key;
    TEnum TModel::*member;
    const VE::TEnumNames* names;
    TEnum def;

    void Read(TModel& model, const char* text, pugi::xml_node) const {
        const int32_t value = text && *text ? names->Find(text) : -1;
        model.*member = value >= 0 ? TEnum(value) : def;
    }
    void Write(pugi::xml_node element, const TModel& model) const {
        const char* name = names->NameOf(int32_t(model.*member));
        if (!name) throw XXmlError(std::string("Bad value for '") + names->TypeName() + "'");
        VE::AppendXmlAttribute(element, key, name);
    }
};

template <class TModel, class TEnum>
TEnumProperty<TModel, TEnum> ParticleEnumProperty(const char* key, TEnum TModel::*member, const VE::TEnumNames& names,
                                          TEnum def) {
    return {key, member, &names, def};
}

}  // namespace QRT
