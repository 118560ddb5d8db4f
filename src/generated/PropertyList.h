#pragma once
// A model is its list of properties: key, kind, member, default and writing rule. Load and
// Save walk the list in order, so a model's reading and writing is one table in its .cpp.
//
//   const TPropertyList<MPairHidden>& MPairHidden::Properties() {
//       static const TPropertyList<MPairHidden> list{GuidProperty("uid", &MPairHidden::uid), ...};
//       return list;
//   }

#include "generated/AttributeCodec.h"
#include "generated/EnumNames.h"
#include "generated/ISerializable.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace VE {

template <class TModel>
struct TProperty {
    const char* key;
    std::function<void(TModel&, const char* text)> read;  // text null: absent
    std::function<void(pugi::xml_node, const TModel&)> write;
};

namespace Internal {

constexpr size_t kMaxModelProperties = 64;

// Every property's text in one pass over the element's attributes and, for those still
// absent, one pass over its "Attr" children; null where a property is absent.
void CollectPropertyTexts(pugi::xml_node element, const char* const* keys, size_t count, const char** texts);
void CheckPropertyCount(size_t count);

// The value of a required enum text; throws XXmlError for an empty or unknown text.
int32_t ReadRequiredEnum(const TEnumNames& names, const char* key, const char* text);
// The name of a value; throws XXmlError for a value outside the enumeration.
const char* EnumNameOrThrow(const TEnumNames& names, int32_t value);

}  // namespace Internal

template <class TModel>
class TPropertyList {
public:
    TPropertyList(std::initializer_list<TProperty<TModel>> properties) : m_properties(properties) {
        Internal::CheckPropertyCount(m_properties.size());
        for (const TProperty<TModel>& property : m_properties) m_keys.push_back(property.key);
    }

    // Reads every property in order; a required enum may throw XXmlError, leaving the
    // properties before it read.
    void Load(pugi::xml_node element, TModel& model) const {
        const char* texts[Internal::kMaxModelProperties];
        Internal::CollectPropertyTexts(element, m_keys.data(), m_keys.size(), texts);
        for (size_t i = 0; i < m_properties.size(); ++i) m_properties[i].read(model, texts[i]);
    }

    // Appends the properties in order as their rules say (allocates per attribute).
    void Save(pugi::xml_node element, const TModel& model) const {
        for (const TProperty<TModel>& property : m_properties) property.write(element, model);
    }

private:
    std::vector<TProperty<TModel>> m_properties;
    std::vector<const char*> m_keys;
};

// Load and Save of a model are its property list's.
template <class TModel>
class TGeneratedModel : public ISerializable {
public:
    void Prepare(void*) override {}
    void Save(pugi::xml_node element) const override {
        TModel::Properties().Save(element, static_cast<const TModel&>(*this));
    }
    void Load(pugi::xml_node element) override { TModel::Properties().Load(element, static_cast<TModel&>(*this)); }
};

template <class TKind, class TModel>
TProperty<TModel> MakeProperty(const char* key, typename TKind::Value TModel::*member, typename TKind::Value def,
                               EWriteRule rule = TKind::kWrite) {
    using Value = typename TKind::Value;
    return {key, [member, def](TModel& model, const char* text) { TKind::Read(text, def, model.*member); },
            [key, member, def, rule](pugi::xml_node element, const TModel& model) {
                const Value& value = model.*member;
                if (rule == EWriteRule::WhenNotDefault && value == def) return;
                if (rule == EWriteRule::WhenNotEmpty && value == Value()) return;
                AppendXmlAttribute(element, key, TKind::Write(value));
            }};
}

template <class TModel>
TProperty<TModel> StringProperty(const char* key, std::string TModel::*member) {
    return MakeProperty<Kind::String>(key, member, {});
}
template <class TModel>
TProperty<TModel> BoolProperty(const char* key, bool TModel::*member, bool def) {
    return MakeProperty<Kind::Bool>(key, member, def);
}
template <class TModel>
TProperty<TModel> IntProperty(const char* key, int32_t TModel::*member, int32_t def) {
    return MakeProperty<Kind::Int>(key, member, def);
}
template <class TModel>
TProperty<TModel> FloatProperty(const char* key, float TModel::*member, float def) {
    return MakeProperty<Kind::Float>(key, member, def);
}
template <class TModel>
TProperty<TModel> UInt64Property(const char* key, uint64_t TModel::*member) {
    return MakeProperty<Kind::UInt64>(key, member, 0);
}
template <class TModel, class Tag>
TProperty<TModel> GuidProperty(const char* key, GuidT<Tag> TModel::*member) {
    return MakeProperty<Kind::Guid<Tag>>(key, member, GuidT<Tag>());
}
template <class TModel>
TProperty<TModel> Vec2Property(const char* key, irr::core::vector2df TModel::*member) {
    return MakeProperty<Kind::Vec2>(key, member, irr::core::vector2df(0.0f, 0.0f));
}
template <class TModel>
TProperty<TModel> IntPairProperty(const char* key, TIntPair TModel::*member) {
    return MakeProperty<Kind::IntPair>(key, member, TIntPair(0, 0));
}
template <class TModel>
TProperty<TModel> ColorProperty(const char* key, TColor_t TModel::*member) {
    return MakeProperty<Kind::Color>(key, member, TColor_t());
}
template <class TModel>
TProperty<TModel> AngleProperty(const char* key, float TModel::*member) {
    return MakeProperty<Kind::Angle>(key, member, 0.0f);
}
template <class TModel>
TProperty<TModel> TagsProperty(const char* key, TTagSet TModel::*member) {
    return MakeProperty<Kind::Tags>(key, member, {});
}
template <class TModel>
TProperty<TModel> PointsProperty(const char* key, TPointList TModel::*member) {
    return MakeProperty<Kind::Points>(key, member, {});
}

// An enum property: a text that names no value (or none at all) reads as the default; a
// value without a name cannot be written.
template <class TModel, class TEnum>
TProperty<TModel> EnumProperty(const char* key, TEnum TModel::*member, const TEnumNames& names, TEnum def) {
    const TEnumNames* table = &names;
    return {key,
            [member, table, def](TModel& model, const char* text) {
                const int32_t value = text ? table->Find(text) : -1;
                model.*member = value >= 0 ? TEnum(value) : def;
            },
            [key, member, table](pugi::xml_node element, const TModel& model) {
                AppendXmlAttribute(element, key, Internal::EnumNameOrThrow(*table, int32_t(model.*member)));
            }};
}

// A required enum property: an empty or unknown text throws XXmlError.
template <class TModel, class TEnum>
TProperty<TModel> RequiredEnumProperty(const char* key, TEnum TModel::*member, const TEnumNames& names) {
    const TEnumNames* table = &names;
    return {key,
            [key, member, table](TModel& model, const char* text) {
                model.*member = TEnum(Internal::ReadRequiredEnum(*table, key, text));
            },
            [key, member, table](pugi::xml_node element, const TModel& model) {
                AppendXmlAttribute(element, key, Internal::EnumNameOrThrow(*table, int32_t(model.*member)));
            }};
}

}  // namespace VE
