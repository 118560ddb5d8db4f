#include "scenery/animator/AnimatorFactory.h"

#include "generated/AttributeCodec.h"
#include "generated/MEffectBase.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "scenery/animator/ScriptAnimator.h"
#include "xml/XmlFileNames.h"
#include "xml/XmlRecordLoader.h"

namespace VE {

namespace {

constexpr const char* kAnimatorFile = "animators.xml";

// The kinds the file format has but no row makes (a sequencer, say, comes from a script's
// AddAnimation, not from this file) are left out in silence; any other text is a mistake.
bool IsKindOfTheFormat(const std::string& kind) {
    return AnimatorTypeNames().Find(kind) > int32_t(EAnimatorType::BadAnimatorType);
}

// A record whose kind the format lacks is left out, which its author is told once.
void SayKindUnknown(pugi::xml_node record, const std::string& kind) {
    const std::string uid = ReadStringAttribute(record, "uid", "");
    const std::string name = ReadStringAttribute(record, "_name", "");
    const std::string named = name.empty() ? std::string() : " '" + name + "'";
    SayRecordMistakeOnce(record, "animatortype", uid + '\n' + kind,
                         "Animator" + named + " " + uid + " animatortype \"" + kind +
                             "\" is no kind of animator the engine makes: the record is left out");
}

}  // namespace

CAnimatorKinds& AnimatorKinds() {
    static CAnimatorKinds kinds = [] {
        CAnimatorKinds table;
        table.Set("envelope", MakeAnimator<CEnvelopeAnimator>);
        table.Set("script", MakeAnimator<CScriptAnimator>);
        return table;
    }();
    return kinds;
}

std::unique_ptr<IWidgetAnimator> CreateAnimatorByType(const std::string& kind) { return AnimatorKinds().Make(kind); }

bool LoadAnimators(TAnimatorStorage& table, const TPathTemplate& folder) {
    return LoadSceneRecordFile(
        folder, kAnimatorFile, "Animator",
        [&](pugi::xml_node record) {
            const std::string kind = ReadStringAttribute(record, "animatortype", "");
            std::shared_ptr<IWidgetAnimator> animator = CreateAnimatorByType(kind);
            if (!animator) {
                if (!IsKindOfTheFormat(kind)) SayKindUnknown(record, kind);
                return;
            }
            animator->Load(record);
            table.Set(animator->uid, animator);
        },
        [&] { return table.Count(); });
}

}  // namespace VE
