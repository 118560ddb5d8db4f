/*
 * Describes an animator's attributes in one list, built on the first Properties() call, and holds
 * the name tables that its enum entries use. The animator type names sit behind a function that
 * the header declares, so other code can use them too; the other two tables stay private here.
 */
#include "generated/MEffectBase.h"

namespace VE {

// Both locals are static because the returned reference, and the pointer to the texts inside the
// names object, must outlive the call.
const TEnumNames& AnimatorTypeNames() {
    static constexpr const char* kTexts[] = {"bad_animator_type", "envelope", "script", "physical", "distort", "sequencer"};
    static constexpr TEnumNames kNames("_AnimatorType", kTexts);
    return kNames;
}

}  // namespace VE

namespace Generated {

using namespace VE;

namespace {

// Must keep the order of EAnimatorField, since a text's index becomes the value: "scale_x" is at
// 7, which is ScaleX.
constexpr const char* kAnimatorFieldTexts[] = {"badvalue", "x",       "y",       "angle", "width", "height", "scale",
                                               "scale_x",  "scale_y", "alpha",   "red",   "green", "blue"};
constexpr TEnumNames kAnimatorFieldNames("AnimatorField", kAnimatorFieldTexts);
constexpr const char* kEnvelopeTypeTexts[] = {"linear", "sin", "cos", "rnd", "user", "oscil"};
constexpr TEnumNames kEnvelopeTypeNames("EnvelopeType", kEnvelopeTypeTexts);

}  // namespace

const IPropertyList<MEffectBase>& MEffectBase::Properties() {
    // The defaults given here repeat the member initialisers in the header; change both together.
    // Of the three enum entries only animatortype has no default.
    static const auto list = MakePropertyList<MEffectBase>(
        GuidProperty("uid", &MEffectBase::uid),
        GuidProperty("scene_uid", &MEffectBase::scene_uid),
        StringProperty("_name", &MEffectBase::_name),
        UInt64Property("start", &MEffectBase::start),
        UInt64Property("duration", &MEffectBase::duration),
        FloatProperty("speed", &MEffectBase::speed, 0.0f),
        GuidProperty("next", &MEffectBase::next),
        FloatProperty("a_start", &MEffectBase::a_start, 0.0f),
        FloatProperty("a_end", &MEffectBase::a_end, 1.0f),
        FloatProperty("p_start", &MEffectBase::p_start, 0.0f),
        FloatProperty("p_end", &MEffectBase::p_end, 1.0f),
        BoolProperty("auto_p_s", &MEffectBase::auto_p_s, false),
        BoolProperty("r_before", &MEffectBase::r_before, false),
        FloatProperty("attn", &MEffectBase::attn, 0.0f),
        FloatProperty("starty", &MEffectBase::starty, 0.0f),
        RequiredEnumProperty("animatortype", &MEffectBase::animatortype, AnimatorTypeNames()),
        EnumProperty("animatorfield", &MEffectBase::animatorfield, kAnimatorFieldNames, EAnimatorField::BadValue),
        EnumProperty("envelope", &MEffectBase::envelope, kEnvelopeTypeNames, EnvelopeType::Linear),
        StringProperty("_doc", &MEffectBase::_doc),
        TagsProperty("_tags", &MEffectBase::_tags));
    return list;
}

}  // namespace Generated
