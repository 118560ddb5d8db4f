#include "scenery/animator/AnimatorFactory.h"

#include "app/Services.h"
#include "core/LogWriter.h"
#include "generated/AttributeCodec.h"
#include "resources/IResourcePack.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "scenery/animator/ScriptAnimator.h"
#include "xml/XmlRecordLoader.h"

namespace VE {

namespace {

constexpr const char* kAnimatorFile = "animators.xml";

bool ResourceExists(const TPathTemplate& path) {
    IResourcePack* pack = GetResourcePack();
    return pack && pack->FileExists(path);
}

}  // namespace

std::unique_ptr<IWidgetAnimator> CreateAnimatorByType(const std::string& kind) {
    if (kind == "envelope") return std::make_unique<CEnvelopeAnimator>();
    if (kind == "script") return std::make_unique<CScriptAnimator>();
    return nullptr;
}

bool LoadAnimators(TAnimatorStorage& table, const TPathTemplate& folder) {
    const TPathTemplate file = folder.Join(kAnimatorFile);
    if (!ResourceExists(file)) {
        GetAppLog() << "CInfoStorage: Resource not found- " << kAnimatorFile;
        return false;
    }
    const bool read = ReadXmlRecords(file, "Scene", "Animator", folder.GetString() + " // " + kAnimatorFile,
                                     [&](pugi::xml_node record) {
                                         std::shared_ptr<IWidgetAnimator> animator =
                                             CreateAnimatorByType(ReadStringAttribute(record, "animatortype", ""));
                                         if (!animator) return;
                                         animator->Load(record);
                                         table.Set(animator->uid, animator);
                                     });
    if (read) GetAppLog() << "CInfoStorage: " << kAnimatorFile << " - Loaded " << table.Count() << " records";
    return read;
}

}  // namespace VE
