#include "sound/SoundScenes.h"

#include "app/IApplication.h"
#include "app/SceneLayer.h"
#include "core/Scheduler.h"
#include "scenery/IScene.h"

#include <cmath>

namespace VE::Internal {

namespace {

using TRole = bool (IScene::*)() const;

IScene* SceneInRole(int32_t layer, TRole role) {
    IApplication* application = GetApplication();
    IScene* scene = application ? application->GetScene(layer) : nullptr;
    return scene && (scene->*role)() ? scene : nullptr;
}

template <size_t N>
IScene* FirstPresent(const std::pair<int32_t, TRole> (&candidates)[N]) {
    for (const auto& [layer, role] : candidates)
        if (IScene* scene = SceneInRole(layer, role)) return scene;
    return nullptr;
}

}  // namespace

IScene* SoundStartScene() {
    static const std::pair<int32_t, TRole> kCandidates[] = {{DIALOG, &IScene::IsGameScene},
                                                            {SUBPOCKET, &IScene::IsPocketScene},
                                                            {POCKET, &IScene::IsPocketScene},
                                                            {SCENE, &IScene::IsGameScene}};
    return FirstPresent(kCandidates);
}

IScene* SoundTrackedScene() {
    static const std::pair<int32_t, TRole> kCandidates[] = {
        {SUBPOCKET, &IScene::IsPocketScene}, {POCKET, &IScene::IsPocketScene}, {SCENE, &IScene::IsGameScene}};
    return FirstPresent(kCandidates);
}

std::vector<TSoundGroup> SoundSearchGroups() {
    static const std::pair<int32_t, TRole> kCandidates[] = {{COMMON_ANIM, &IScene::IsGameScene},
                                                            {UI, &IScene::IsUIScene},
                                                            {POCKET, &IScene::IsPocketScene},
                                                            {SCENE, &IScene::IsGameScene},
                                                            {DIALOG, &IScene::IsGameScene}};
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
    if (!(seconds > 0.0f)) return 0;
    const double ms = std::trunc(double(seconds) * 1000.0);
    return ms >= 9.0e15 ? uint64_t(9.0e15) : uint64_t(ms);
}

}  // namespace VE::Internal
