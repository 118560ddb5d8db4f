// The widget's animator lists: adding (directly or as copies of stored animators), the
// per-frame walks, clearing, and what other parts ask about them.

#include "scenery/Widget.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "data/GameDatabase.h"
#include "resources/QuadBatch.h"
#include "scene_interfaces/IScene.h"
#include "scenery/animator/AnimatorBase.h"
#include "scenery/animator/VideoPlayerAnimator.h"

#include <algorithm>

namespace VE {

namespace {

using TAnimatorList = CWidget::TAnimatorList;

// Sets the flag for its lifetime and puts the old value back, also on an exception.
class CFlagScope {
public:
    // The old value is read before the flag is set, so an inner scope on a flag that is already
    // true leaves it true for the outer one.
    explicit CFlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~CFlagScope() { m_flag = m_old; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

// A list of [null, null] has nothing live although it is not empty.
bool HasLiveEntry(const TAnimatorList& list) {
    return std::any_of(list.begin(), list.end(), [](const auto& animator) { return animator != nullptr; });
}

size_t LiveCount(const TAnimatorList& list) {
    return size_t(std::count_if(list.begin(), list.end(), [](const auto& animator) { return animator != nullptr; }));
}

// Removes the entries the predicate picks; while the list is walked they are only emptied
// and the walk unlinks them.
template <class TPredicate>
void RemoveAnimators(TAnimatorList& list, bool walking, TPredicate&& picked) {
    for (auto it = list.begin(); it != list.end();) {
        // An entry emptied earlier goes the same way as a picked one, so the predicate never gets
        // a null. With [A, null, B] and A picked, a walked list becomes [null, null, B], any other
        // [B].
        if (*it && !picked(**it)) {
            ++it;
        } else if (walking) {
            (it++)->reset();
        } else {
            it = list.erase(it);
        }
    }
}

void MovePending(TAnimatorList& pending, TAnimatorList& active) { active.splice(active.end(), pending); }

}  // namespace

// m_updatingAnimators stays set through the widget's own walk and its children's updates, so an
// animator added from any of these waits in the pending list until the next UpdateAnimators walk.
void CWidget::AddAnimator(const std::shared_ptr<IWidgetAnimator>& animator) {
    if (!animator) return;
    animator->Attach(this);
    (m_updatingAnimators ? m_pendingAnimators : m_activeAnimators).push_back(animator);
    // Moving pictures are filtered from now on, unless filtering is off for good.
    if (tex_filter != ETextureFilteringMode::Off) tex_filter = ETextureFilteringMode::On;
}

// Tests the same flag as AddAnimator, since RunRenderAnimators sets it too; either kind of walk
// therefore defers both kinds of animator.
void CWidget::AddRenderAnimator(const std::shared_ptr<IWidgetAnimator>& animator) {
    if (!animator) return;
    animator->Attach(this);
    (m_updatingAnimators ? m_pendingRenderAnimators : m_activeRenderAnimators).push_back(animator);
}

void CWidget::PlayVideo(const std::string& name) {
    AddRenderAnimator(std::make_shared<CVideoPlayerAnimator>(TPathTemplate("data/video/" + name + ".ogv"), 1));
}

// The stored animator serves as a template: the widget gets what CopyAnimator returns, and the
// stored one is not attached. A null logs the two texts joined and adds nothing.
void CWidget::AddCopyOf(const IWidgetAnimator* stored, const char* missingText, const std::string& missingName) {
    if (!stored) {
        GetAppLog().BeginError() << missingText << missingName;
        return;
    }
    AddAnimator(CopyAnimator(*stored));
}

void CWidget::AddAnimatorById(const std::string& name) {
    const CAnimatorBase* stored = m_scene ? FindAnimatorByName(m_scene->GetAnimatorTable(), name) : nullptr;
    if (!stored) {
        GetAppLog().BeginError() << "AnimatorById(" << name << ") not found!";
        return;
    }
    AddAnimator(CopyAnimator(*stored));
}

void CWidget::AddLocalAnimatorByUid(const GuidT<GUID_ANIMATOR>& uid) {
    std::shared_ptr<IWidgetAnimator> stored;
    if (m_scene) m_scene->GetAnimatorTable().TryGet(uid, stored);
    AddCopyOf(stored.get(), "Local animator not found: ", GuidToString(uid));
}

void CWidget::AddGlobalAnimatorByUid(const GuidT<GUID_ANIMATOR>& uid) {
    std::shared_ptr<IWidgetAnimator> stored;
    if (CGameDatabase* database = GetDatabase()) database->globalAnimators.TryGet(uid, stored);
    AddCopyOf(stored.get(), "Global animator not found: ", GuidToString(uid));
}

void CWidget::AddCustomAnimator(const std::shared_ptr<IWidgetAnimator>& animator) { AddAnimator(animator); }

// A call from inside the widget's own walk returns at once, without visiting the children either,
// so a list is never walked twice at the same time.
void CWidget::UpdateAnimators(uint64_t time) {
    if (m_walkingAnimators) return;
    // Holds the widget in case an animator's update drops the last outside reference to it; stays
    // null, without an exception, when no shared pointer owns the widget.
    const std::shared_ptr<IWidget> self = weak_from_this().lock();
    const CFlagScope updating(m_updatingAnimators);
    {
        const CFlagScope walking(m_walkingAnimators);
        MovePending(m_pendingAnimators, m_activeAnimators);
        for (auto it = m_activeAnimators.begin(); it != m_activeAnimators.end();) {
            const std::shared_ptr<IWidgetAnimator> animator = *it;  // alive through its update
            const bool goesOn = animator && animator->Update(time);
            // The entry is read again because the update may have cleared the list, which empties
            // this entry even if the animator wants to go on.
            if (goesOn && *it) {
                ++it;
                continue;
            }
            const bool finished = animator && *it;  // not removed by a clear meanwhile
            it = m_activeAnimators.erase(it);
            // Emptied entries may still follow: with [A, null], A's end leaves [null] and reports
            // the finish, and the null then goes without a second report. The walk flag is still
            // set, so a clear from the handler keeps the iterator valid.
            if (finished && !HasLiveEntry(m_activeAnimators)) OnAnimatorsFinished();
        }
    }
    // The own walk is over, so a child that clears this widget's animators unlinks them at once,
    // while those it adds still wait.
    for (size_t i = 0; i < children.size(); ++i) children[i]->UpdateAnimators(time);
}

// Render calls this twice, with before true and then false, and each pass leaves the other's
// animators in place. Pending ones join at the start of both, so one added in the first pass can
// still run in the second.
void CWidget::RunRenderAnimators(bool before, uint64_t time) {
    if (m_walkingRenderAnimators || (m_activeRenderAnimators.empty() && m_pendingRenderAnimators.empty())) return;
    const CFlagScope updating(m_updatingAnimators);
    const CFlagScope walking(m_walkingRenderAnimators);
    MovePending(m_pendingRenderAnimators, m_activeRenderAnimators);
    for (auto it = m_activeRenderAnimators.begin(); it != m_activeRenderAnimators.end();) {
        const std::shared_ptr<IWidgetAnimator> animator = *it;
        if (animator && animator->IsRenderBefore() != before) {
            ++it;
            continue;
        }
        // Render animators may draw through the driver itself: what was gathered goes first.
        CQuadBatch::Flush();
        const bool goesOn = animator && animator->Update(time);
        if (goesOn && *it) {
            ++it;
            continue;
        }
        const bool finished = animator && *it;
        it = m_activeRenderAnimators.erase(it);
        if (finished) GetAppLog() << "Particle animator deleted";
    }
}

// No walk goes through the pending list, so it can be emptied outright. Clearing does not call
// OnAnimatorsFinished.
void CWidget::ClearAnimators() {
    m_pendingAnimators.clear();
    RemoveAnimators(m_activeAnimators, m_walkingAnimators, [](const IWidgetAnimator&) { return true; });
}

void CWidget::ClearRenderAnimators() {
    m_pendingRenderAnimators.clear();
    RemoveAnimators(m_activeRenderAnimators, m_walkingRenderAnimators, [](const IWidgetAnimator&) { return true; });
}

void CWidget::ClearAnimatorsById(const std::string& name) {
    RemoveAnimators(m_activeAnimators, m_walkingAnimators,
                    [&](const IWidgetAnimator& animator) { return animator.GetName() == name; });
}

void CWidget::ClearAnimatorsByAnimatedField(EAnimatorField field) {
    const auto picked = [&](const IWidgetAnimator& animator) { return animator.animatorfield == field; };
    RemoveAnimators(m_pendingAnimators, false, picked);
    RemoveAnimators(m_activeAnimators, m_walkingAnimators, picked);
}

// Animators still pending are not counted.
size_t CWidget::GetAnimatorCount() const { return LiveCount(m_activeAnimators); }

size_t CWidget::GetRenderAnimatorCount() const { return LiveCount(m_activeRenderAnimators); }

// Flags are only ever set to true, so the caller must start them as false.
void CWidget::GetAnimatedFields(bool& position, bool& angleField, bool& scaleField, bool& alpha) const {
    for (const std::shared_ptr<IWidgetAnimator>& animator : m_activeAnimators) {
        if (position && angleField && scaleField && alpha) return;
        if (!animator) continue;
        switch (EAnimatorField(animator->GetAnimatedField())) {
        case EAnimatorField::X:
        case EAnimatorField::Y: position = true; break;
        case EAnimatorField::Angle: angleField = true; break;
        case EAnimatorField::Scale:
        case EAnimatorField::ScaleX:
        case EAnimatorField::ScaleY: scaleField = true; break;
        case EAnimatorField::Alpha: alpha = true; break;
        default: break;
        }
    }
}

// Alpha is left out, as fading moves nothing. A still widget inside a sliding parent counts as
// animated, because the search climbs until a parent moves or there is none.
bool CWidget::IsAnimated() const {
    bool position = false, angleField = false, scaleField = false, alpha = false;
    GetAnimatedFields(position, angleField, scaleField, alpha);
    if (position || angleField || scaleField) return true;
    const CWidget* parent = dynamic_cast<const CWidget*>(m_parent);
    return parent && parent->IsAnimated();
}

}  // namespace VE
