#pragma once
// A game for the quest tests: a fake application with a game database, an in-memory pack for
// quest files, the logs in a temporary folder, a current saved game and a game scene on the
// SCENE layer. Quests and items are made in place.

#include "interfaces/SceneLayer.h"
#include "data/GameDatabase.h"
#include "game/progress/Quest.h"
#include "game/progress/QuestEngine.h"
#include "game/progress/SavedGame.h"
#include "scenery/BaseGameScene.h"
#include "support/FakeApplication.h"
#include "support/LogCapture.h"
#include "support/MemoryResourcePack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace VE::Test {

using Objective = Generated::ObjectiveType;

inline const GuidT<GUID_SCENE> kHall(0x11110000, 0, 0, 1);
inline const GuidT<GUID_SCENE> kGarden(0x22220000, 0, 0, 2);

class QuestTest : public ::testing::Test {
protected:
    QuestTest() {
        app.resourcePack = &pack;
        app.database = &database;
        app.savedGame = &game;
        app.time = 10000;
        scene = MakeScene(kHall, Generated::SceneType::None);
        Put(EApplicationSceneLayer::SCENE, scene.get());
    }
    ~QuestTest() override {
        for (IScene*& layer : app.scenes) layer = nullptr;
    }

    // A game scene of that uid and kind; it loads nothing.
    std::shared_ptr<CBaseGameScene> MakeScene(const GuidT<GUID_SCENE>& uid, Generated::SceneType kind) {
        auto made = std::make_shared<CBaseGameScene>("loc/none", int32_t(EApplicationSceneLayer::SCENE));
        made->uid = uid;
        made->scenetype = kind;
        return made;
    }
    void Put(EApplicationSceneLayer layer, IScene* on) { app.scenes[size_t(layer)] = on; }

    // A quest of the hall stored in the database.
    Quest::CQuest& AddQuest(const GuidT<GUID_QUEST>& uid, Objective obj, const std::string& objparam = "",
                            const GuidT<GUID_SCENE>& sceneOf = kHall) {
        auto* quest = database.quests.CreateQuest<Quest::CQuest>();
        quest->uid = uid;
        quest->id = "q" + GuidToString(uid).substr(0, 4);
        quest->scene = sceneOf;
        quest->obj = obj;
        quest->objparam = objparam;
        quest->locationName = "MILL";
        database.quests.AddQuest(uid, quest);
        return *quest;
    }
    CInventoryItem& AddItem(const GuidT<GUID_INVENTORY_ITEM>& uid, TItemNode& below,
                            Generated::ItemType type = Generated::ItemType::Norm) {
        auto* item = new CInventoryItem();
        item->uid = uid;
        item->Id = "item" + GuidToString(uid).substr(0, 4);
        item->type = type;
        below.AppendChild(item);
        return *item;
    }
    TItemNode& Node(const GuidT<GUID_INVENTORY_ITEM>& uid) { return *database.items.GetRoot().Find(uid); }
    void AddText(const TGuidWords& owner, const std::string& key, const std::string& text) {
        database.strings.SetString(owner, key, {text, Generated::EMessageType(1)});
    }
    // Moves the application clock and runs its due calls.
    void Advance(uint64_t ms) {
        app.time += ms;
        app.scheduler.Advance(ms);
    }
    bool Logged(const std::string& text) const { return log.Contains(text); }
    std::string QuestLog() const {
        GetQuestLog().EndLine();
        std::string text;
        for (const LogEntry& entry : ReadLogEntries(log.Folder().File("QuestLog.html")))
            text += (entry.error ? "[ERROR] " : "") + entry.text + "\n";
        return text;
    }

    // How often the quest log holds the text.
    size_t QuestLogCount(const std::string& part) const {
        const std::string text = QuestLog();
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    Quest::CQuestEngine& quests() { return game.questState; }

    LogCapture log;
    MemoryResourcePack pack;
    CGameDatabase database;
    FakeApplication app;
    CSavedGame game;
    std::shared_ptr<CBaseGameScene> scene;
};

}  // namespace VE::Test
