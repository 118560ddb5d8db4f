// The quest engine's evaluation pass, as the application runs it every 500 ms: 1,000 quest
// definitions in 20 scenes, 200 of them active and none met (visit, find-item, use-item and
// script objectives, a quarter with a finish-after list of two quests still running), the
// current scene's 50 quests all started. Against a bare loop doing the same set lookups.
// Target: within 2x of that loop.

#include "interfaces/SceneLayer.h"
#include "data/GameDatabase.h"
#include "game/progress/Quest.h"
#include "game/progress/QuestEngine.h"
#include "game/progress/SavedGame.h"
#include "scenery/BaseGameScene.h"
#include "support/FakeApplication.h"
#include "support/LogCapture.h"
#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

using namespace VE;
using Objective = Generated::ObjectiveType;

constexpr uint32_t kQuests = 1000;
constexpr uint32_t kScenes = 20;

GuidT<GUID_QUEST> QuestUid(uint32_t i) { return {0x0ee20000, 0, 0, i}; }
GuidT<GUID_SCENE> SceneUid(uint32_t i) { return {0x11110000, 0, 0, i}; }
GuidT<GUID_INVENTORY_ITEM> ItemUid(uint32_t i) { return {0x44440000, 0, 0, i}; }

struct TGame {
    Test::LogCapture log;
    CGameDatabase database;
    Test::FakeApplication app;
    CSavedGame game;
    std::shared_ptr<CBaseGameScene> scene;
    Quest::CQuestEngine& quests = game.questState;

    TGame() {
        app.database = &database;
        app.savedGame = &game;
        scene = std::make_shared<CBaseGameScene>("loc/none", int32_t(EApplicationSceneLayer::SCENE));
        scene->uid = SceneUid(0);
        app.scenes[size_t(EApplicationSceneLayer::SCENE)] = scene.get();
        static const std::array<Objective, 4> kinds = {Objective::Visit, Objective::FindItem, Objective::UseItem,
                                                       Objective::Script};
        for (uint32_t i = 0; i < kQuests; ++i) {
            auto* quest = database.quests.CreateQuest<Quest::CQuest>();
            quest->uid = QuestUid(i);
            quest->scene = SceneUid(i % kScenes);
            quest->obj = kinds[i % kinds.size()];
            const uint32_t target = 1000 + i;  // never visited, found, used or reached
            quest->objparam = quest->obj == Objective::Visit    ? GuidToString(SceneUid(target))
                              : quest->obj == Objective::Script ? "objective" + std::to_string(i)
                                                                : GuidToString(ItemUid(target));
            if (i % 20 == 5) quest->finishAfter = {QuestUid(i + 5), QuestUid(i + 10)};
            database.quests.AddQuest(quest->uid, quest);
        }
        for (uint32_t i = 0; i < kQuests; ++i) {
            if (i % 5 == 0)
                quests.activeQuests.insert(QuestUid(i));
            else if (i % kScenes == 0)
                quests.completedQuests.insert(QuestUid(i));  // the current scene's quests are all started
        }
        for (uint32_t i = 0; i < 200; ++i) {  // facts the objectives do not wait for
            quests.visitedScenes.insert(SceneUid(3000 + i));
            quests.foundItems.insert(ItemUid(3000 + i));
            quests.usedItems.insert(ItemUid(4000 + i));
            quests.reachedObjectives.insert("reached" + std::to_string(i));
        }
    }
    ~TGame() { app.scenes[size_t(EApplicationSceneLayer::SCENE)] = nullptr; }
};

TGame* g_game = nullptr;

void BM_EvaluationPass(benchmark::State& state) {
    for (auto _ : state) g_game->quests.CheckQuests();
    if (g_game->quests.activeQuests.size() != 200) state.SkipWithError("a quest changed state");
}

// Fair floor: every lookup the pass makes (the definition by GUID, the finish-after quests in
// the completed set, the objective's fact in its set, each of the scene's quests in the active
// and completed sets), over the same sets, with the targets parsed beforehand and no copies.
void BM_BareLookups(benchmark::State& state) {
    const Quest::CQuestEngine& e = g_game->quests;
    auto& storage = g_game->database.quests;
    const auto* group = storage.GetGroup(SceneUid(0), false, false);
    std::map<GuidT<GUID_QUEST>, std::pair<GuidT<GUID_SCENE>, GuidT<GUID_INVENTORY_ITEM>>> targets;
    for (const auto& key : e.activeQuests) {
        Generated::MQuest* quest = nullptr;
        storage.TryGetByKey(key, quest);
        targets[key] = {StringToGuid<GUID_SCENE>(quest->objparam), StringToGuid<GUID_INVENTORY_ITEM>(quest->objparam)};
    }
    for (auto _ : state) {
        size_t met = 0;
        for (const auto& key : e.activeQuests) {
            Generated::MQuest* found = nullptr;
            storage.TryGetByKey(key, found);
            const auto* quest = static_cast<const Quest::CQuest*>(found);
            bool all = !quest->finishAfter.empty();
            for (const auto& other : quest->finishAfter) all = all && e.completedQuests.count(other) != 0;
            const auto& [scene, item] = targets.find(key)->second;
            switch (quest->obj) {
            case Objective::Visit: met += e.visitedScenes.count(scene); break;
            case Objective::FindItem: met += e.foundItems.count(item); break;
            case Objective::UseItem: met += e.usedItems.count(item); break;
            default: met += e.reachedObjectives.count(quest->objparam); break;
            }
            met += all;
        }
        for (const auto& entry : *group) met += e.activeQuests.count(entry.first) + e.completedQuests.count(entry.first);
        benchmark::DoNotOptimize(met);
    }
}

BENCHMARK(BM_EvaluationPass)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_BareLookups)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    VE::Bench::Initialize(&argc, argv);
    TGame game;
    g_game = &game;
    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("evaluation pass, 1,000 quests with 200 active vs the bare set lookups", "BM_EvaluationPass",
                        "BM_BareLookups", 2.0);
    benchmark::Shutdown();
    return 0;
}
