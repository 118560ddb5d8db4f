#include "scenery/animator/AnimatorFactory.h"

#include "generated/AttributeCodec.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "scenery/animator/ScriptAnimator.h"
#include "xml/XmlRecordLoader.h"

namespace VE {

namespace {

constexpr const char* kAnimatorFile = "animators.xml";

}  // namespace

std::unique_ptr<IWidgetAnimator> CreateAnimatorByType(const std::string& kind) {
    if (kind == "envelope") return std::make_unique<CEnvelopeAnimator>();
    if (kind == "script") return std::make_unique<CScriptAnimator>();
    return nullptr;
}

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
