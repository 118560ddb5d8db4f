#include "scenery/animator/AnimatorFactory.h"

#include "generated/AttributeCodec.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "scenery/animator/ScriptAnimator.h"
#include "xml/XmlRecordLoader.h"

namespace VE {

namespace {

constexpr const char* kAnimatorFile = "animators.xml";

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
            std::shared_ptr<IWidgetAnimator> animator =
                CreateAnimatorByType(ReadStringAttribute(record, "animatortype", ""));
            if (!animator) return;
            animator->Load(record);
            table.Set(animator->uid, animator);
        },
        [&] { return table.Count(); });
}

}  // namespace VE
