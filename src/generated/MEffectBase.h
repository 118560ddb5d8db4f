#pragma once
// The data of an animator ("Animator" elements of "animators.xml"). Every animator class
// derives from it, so an animator holds these members as its own.

#include "core/Guid.h"
#include "generated/PropertyList.h"

#include <string>

namespace VE {

enum class EAnimatorType : int32_t { BadAnimatorType, Envelope, Script, Physical, Distort, Sequencer };
// The widget field an animator drives.
enum class EAnimatorField : int32_t { BadValue, X, Y, Angle, Width, Height, Scale, ScaleX, ScaleY, Alpha, Red, Green, Blue };

// The texts of "animatortype" the file format has, by EAnimatorType.
const TEnumNames& AnimatorTypeNames();

}  // namespace VE

namespace Generated {

enum class EnvelopeType : int32_t { Linear, Sin, Cos, Rnd, User, Oscil };

class MEffectBase : public VE::TGeneratedModel<MEffectBase> {
public:
    static const VE::IPropertyList<MEffectBase>& Properties();

    VE::GuidT<VE::GUID_ANIMATOR> uid;
    VE::GuidT<VE::GUID_SCENE> scene_uid;
    std::string _name;
    uint64_t start = 0;     // ms
    uint64_t duration = 0;  // ms
    float speed = 0.0f;
    VE::GuidT<VE::GUID_ANIMATOR> next;
    float a_start = 0.0f;
    float a_end = 1.0f;
    float p_start = 0.0f;
    float p_end = 1.0f;
    bool auto_p_s = false;
    bool r_before = false;
    float attn = 0.0f;
    float starty = 0.0f;
    VE::EAnimatorType animatortype = VE::EAnimatorType::BadAnimatorType;  // required in the file
    VE::EAnimatorField animatorfield = VE::EAnimatorField::BadValue;
    EnvelopeType envelope = EnvelopeType::Linear;
    std::string _doc;
    VE::TTagSet _tags;
};

}  // namespace Generated
