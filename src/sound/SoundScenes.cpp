/*
 * Resolves sound calls to the scenes present on the application's layers at that moment, and hands
 * delayed calls to a scene's scheduler. Each lookup walks a fixed table of layer and role pairs,
 * whose order is the priority. The single-scene lookups stop at the first match, while the group
 * search collects every match in table order.
 */
#include "sound/SoundScenes.h"

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "core/Scheduler.h"
#include "scene_interfaces/IScene.h"

#include <cmath>
#include <utility>

namespace VE::Internal {

namespace {

using L = EApplicationSceneLayer;
using TRole = bool (IScene::*)() const;
using TCandidate = std::pair<EApplicationSceneLayer, TRole>;

IScene* SceneInRole(EApplicationSceneLayer layer, TRole role) {
    IScene* scene = GetScene(int32_t(layer));
    // A scene of another kind on the layer counts as absent, so the walk goes on to the next
    // candidate.
    return scene && (scene->*role)() ? scene : nullptr;
}

template <size_t N>
IScene* FirstPresent(const TCandidate (&candidates)[N]) {
    for (const auto& [layer, role] : candidates)
        if (IScene* scene = SceneInRole(layer, role)) return scene;
    return nullptr;
}

}  // namespace

IScene* SoundStartScene() {
    static const TCandidate kCandidates[] = {{L::DIALOG, &IScene::IsGameScene},
                                             {L::SUBPOCKET, &IScene::IsPocketScene},
                                             {L::POCKET, &IScene::IsPocketScene},
                                             {L::SCENE, &IScene::IsGameScene}};
    return FirstPresent(kCandidates);
}

IScene* SoundTrackedScene() {
    // DIALOG is left out here: with game scenes on DIALOG and SCENE and no pocket scene,
    // SoundStartScene answers the first and this the second.
    static const TCandidate kCandidates[] = {
        {L::SUBPOCKET, &IScene::IsPocketScene}, {L::POCKET, &IScene::IsPocketScene}, {L::SCENE, &IScene::IsGameScene}};
    return FirstPresent(kCandidates);
}

std::vector<TSoundGroup> SoundSearchGroups() {
    static const TCandidate kCandidates[] = {{L::COMMON_ANIM, &IScene::IsGameScene},
                                             {L::UI, &IScene::IsUIScene},
                                             {L::POCKET, &IScene::IsPocketScene},
                                             {L::SCENE, &IScene::IsGameScene},
                                             {L::DIALOG, &IScene::IsGameScene}};
    std::vector<TSoundGroup> groups;
    for (const auto& [layer, role] : kCandidates)
        if (IScene* scene = SceneInRole(layer, role)) groups.push_back(SceneSoundGroup(*scene));
    return groups;
}

TSoundGroup SceneSoundGroup(const IScene& scene) { return TSoundGroup(static_cast<const TGuidWords&>(scene.uid)); }

void ScheduleOnScene(IScene& scene, uint64_t delayMs, std::function<void()> call) {
    scene.GetScheduler().Schedule(delayMs, std::move(call));
}

uint64_t SecondsToMs(float seconds) {
    // Written as a negation so that NaN, which fails the comparison, gives 0 too.
    if (!(seconds > 0.0f)) return 0;
    const double ms = std::trunc(double(seconds) * 1000.0);
    // Converting a double beyond the range of uint64_t is undefined, so infinity and huge values
    // stop at the cap.
    return ms >= 9.0e15 ? uint64_t(9.0e15) : uint64_t(ms);
}

}  // namespace VE::Internal
