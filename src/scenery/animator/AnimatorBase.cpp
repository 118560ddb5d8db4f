/*
 * Holds the behaviour that animator kinds share: binding to a widget, shifting the start to scene
 * time, lookup by name and guarded copying.
 */
#include "scenery/animator/AnimatorBase.h"

#include "core/LogWriter.h"
#include "scene_interfaces/IScene.h"
#include "scene_interfaces/IWidget.h"

namespace VE {

void CAnimatorBase::Attach(IWidget* widget) {
    m_target = widget;
    // Turns a start relative to the attachment into scene time: 500 attached at scene time 2000
    // becomes 2500. A null widget clears the target and leaves start alone.
    if (widget) start += SceneTimeOf(*widget);
}

uint64_t SceneTimeOf(const IWidget& widget) {
    const IScene* scene = widget.GetScene();
    return scene ? scene->GetTime() : 0;
}

CAnimatorBase* FindAnimatorByName(const TAnimatorStorage& table, const std::string& name) {
    for (const auto& [uid, animator] : table)
        if (animator && animator->GetName() == name) return dynamic_cast<CAnimatorBase*>(animator.get());
    return nullptr;
}

std::shared_ptr<IWidgetAnimator> CopyAnimator(const IWidgetAnimator& animator) {
    // Only the abstract-method exception is turned into a null result; any other exception from
    // Clone reaches the caller.
    try {
        return animator.Clone();
    } catch (const XAbstractMethodCall&) {
        // A kind without copies (script, texture sequence, particles, distortion, video):
        // refused here rather than left to end the program.
        GetAppLog().BeginError() << "Animator can't be copied: " << GuidToString(animator.uid) << " \""
                                 << animator._name << "\"";
        return nullptr;
    }
}

}  // namespace VE
