#pragma once
// A model is its list of properties: key, kind, member, default and writing rule. Load and
// Save walk the list in order, so a model's reading and writing is one table in its .cpp.
//
//   const IPropertyList<MPairHidden>& MPairHidden::Properties() {
//       static const auto list = MakePropertyList<MPairHidden>(GuidProperty("uid", &MPairHidden::uid), ...);
//       return list;
//   }

#include "generated/AttributeCodec.h"
#include "generated/EnumNames.h"
#include "generated/ISerializable.h"

#include <array>
#include <cstdint>
#include <tuple>
#include <utility>

namespace VE {

namespace Internal {

// A property list's keys, each attribute's found by its name's first three characters
// instead of comparing the name with key after key.
class CPropertyKeys {
public:
    static constexpr size_t kMaxKeys = 64;

    // `count` <= kMaxKeys; the key texts must outlive the object.
    CPropertyKeys(const char* const* keys, size_t count);

    // Every property's text in one pass over the element's attributes and, for those still
    // absent, one pass over its "Attr" children. Bit i of the answer is set when texts[i] was
    // found; the texts of absent properties are left untouched. A name that is no key is told
    // to the author, once per file and name.
    uint64_t CollectTexts(pugi::xml_node element, const char** texts) const;

private:
    static constexpr size_t kBuckets = 128;
    static constexpr uint8_t kNone = 0xFF;

    size_t Find(const char* name) const;

    const char* m_keys[kMaxKeys];
    size_t m_count;
    uint8_t m_firstInBucket[kBuckets];  // key index, kNone for an empty bucket
    uint8_t m_nextInBucket[kMaxKeys];
};

// The value of a required enum text; throws XXmlError for an empty or unknown text.
int32_t ReadRequiredEnum(const TEnumNames& names, const char* key, const char* text);
// The name of a value; throws XXmlError for a value outside the enumeration.
const char* EnumNameOrThrow(const TEnumNames& names, int32_t value);

}  // namespace Internal

// What a model's Load and Save run: its properties in table order.
template <class TModel>
class IPropertyList {
public:
    // Reads every property in order; a required enum may throw XXmlError, leaving the
    // properties before it read.
    virtual void Load(pugi::xml_node element, TModel& model) const = 0;
    // Appends the properties in order as their rules say (allocates per attribute).
    virtual void Save(pugi::xml_node element, const TModel& model) const = 0;

protected:
    ~IPropertyList() = default;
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

// One property of a kind: the kind's rules applied to one member.
template <class TModel, class TKind>
struct TKindProperty {
    using Value = typename TKind::Value;

    const char* key;
    Value TModel::*member;
    Value def;
    EWriteRule rule;

    void Read(TModel& model, const char* text, pugi::xml_node element) const {
        TKind::Read(text, def, model.*member, TReadSite{element, key});
    }
    void Write(pugi::xml_node element, const TModel& model) const {
        const Value& value = model.*member;
        if (rule == EWriteRule::WhenNotDefault && value == def) return;
        if (rule == EWriteRule::WhenNotEmpty && value == Value()) return;
        AppendXmlAttribute(element, key, TKind::Write(value));
    }
};

// An enum property: an unknown or empty text reads as the default, or throws when the
// property is required; a value without a name cannot be written.
template <class TModel, class TEnum>
struct TEnumProperty {
    const char* key;
    TEnum TModel::*member;
    const TEnumNames* names;
    TEnum def;
    bool required;

    void Read(TModel& model, const char* text, pugi::xml_node) const {
        if (required) {
            model.*member = TEnum(Internal::ReadRequiredEnum(*names, key, text));
            return;
        }
        const int32_t value = text ? names->Find(text) : -1;
        model.*member = value >= 0 ? TEnum(value) : def;
    }
    void Write(pugi::xml_node element, const TModel& model) const {
        AppendXmlAttribute(element, key, Internal::EnumNameOrThrow(*names, int32_t(model.*member)));
    }
};

// The properties as one compile-time list, so reading a record makes no indirect call per
// property.
template <class TModel, class... TProperties>
class TPropertyList final : public IPropertyList<TModel> {
public:
    static_assert(sizeof...(TProperties) <= Internal::CPropertyKeys::kMaxKeys, "too many properties for one list");

    explicit TPropertyList(TProperties... properties)
        : m_properties(properties...), m_keys(std::array<const char*, sizeof...(TProperties)>{properties.key...}.data(),
                                              sizeof...(TProperties)) {}

    void Load(pugi::xml_node element, TModel& model) const override {
        LoadInOrder(element, model, std::index_sequence_for<TProperties...>());
    }

    void Save(pugi::xml_node element, const TModel& model) const override {
        std::apply([&](const TProperties&... property) { (property.Write(element, model), ...); }, m_properties);
    }

private:
    template <size_t... I>
    void LoadInOrder(pugi::xml_node element, TModel& model, std::index_sequence<I...>) const {
        const char* texts[sizeof...(TProperties)];
        const uint64_t found = m_keys.CollectTexts(element, texts);
        (std::get<I>(m_properties).Read(model, (found >> I & 1) ? texts[I] : nullptr, element), ...);
    }

    std::tuple<TProperties...> m_properties;
    Internal::CPropertyKeys m_keys;
};

template <class TModel, class... TProperties>
TPropertyList<TModel, TProperties...> MakePropertyList(TProperties... properties) {
    return TPropertyList<TModel, TProperties...>(properties...);
}

template <class TKind, class TModel>
TKindProperty<TModel, TKind> MakeProperty(const char* key, typename TKind::Value TModel::*member,
                                          typename TKind::Value def, EWriteRule rule = TKind::kWrite) {
    return {key, member, std::move(def), rule};
}

template <class TModel>
auto StringProperty(const char* key, std::string TModel::*member) {
    return MakeProperty<Kind::String>(key, member, {});
}
template <class TModel>
auto BoolProperty(const char* key, bool TModel::*member, bool def) {
    return MakeProperty<Kind::Bool>(key, member, def);
}
template <class TModel>
auto IntProperty(const char* key, int32_t TModel::*member, int32_t def) {
    return MakeProperty<Kind::Int>(key, member, def);
}
template <class TModel>
auto FloatProperty(const char* key, float TModel::*member, float def) {
    return MakeProperty<Kind::Float>(key, member, def);
}
template <class TModel>
auto UInt64Property(const char* key, uint64_t TModel::*member) {
    return MakeProperty<Kind::UInt64>(key, member, 0);
}
template <class TModel, class Tag>
auto GuidProperty(const char* key, GuidT<Tag> TModel::*member) {
    return MakeProperty<Kind::Guid<Tag>>(key, member, GuidT<Tag>());
}
template <class TModel>
auto Vec2Property(const char* key, irr::core::vector2df TModel::*member) {
    return MakeProperty<Kind::Vec2>(key, member, irr::core::vector2df(0.0f, 0.0f));
}
template <class TModel>
auto IntPairProperty(const char* key, TIntPair TModel::*member) {
    return MakeProperty<Kind::IntPair>(key, member, TIntPair(0, 0));
}
template <class TModel>
auto ColorProperty(const char* key, TColor_t TModel::*member) {
    return MakeProperty<Kind::Color>(key, member, TColor_t());
}
template <class TModel>
auto AngleProperty(const char* key, float TModel::*member) {
    return MakeProperty<Kind::Angle>(key, member, 0.0f);
}
template <class TModel>
auto TagsProperty(const char* key, TTagSet TModel::*member) {
    return MakeProperty<Kind::Tags>(key, member, {});
}
template <class TModel>
auto PointsProperty(const char* key, TPointList TModel::*member) {
    return MakeProperty<Kind::Points>(key, member, {});
}
template <class TModel, class TEnum>
auto EnumProperty(const char* key, TEnum TModel::*member, const TEnumNames& names, TEnum def) {
    return TEnumProperty<TModel, TEnum>{key, member, &names, def, false};
}
template <class TModel, class TEnum>
auto RequiredEnumProperty(const char* key, TEnum TModel::*member, const TEnumNames& names) {
    return TEnumProperty<TModel, TEnum>{key, member, &names, TEnum(0), true};
}

}  // namespace VE
