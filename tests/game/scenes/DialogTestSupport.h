#pragma once
// The dialog boxes under test: box folders written below the base folder and loaded on their
// layer as the application does it, a current saved game with the quests a box completes,
// texts by owner and key, and scripts run in a fresh namespace.

#include "game/progress/Dialogs.h"
#include "game/progress/Quest.h"
#include "game/progress/SavedGame.h"
#include "platform/AsciiCase.h"
#include "scenery/SceneInputSupport.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace VE::Test {

const GuidT<GUID_QUEST> kBoxQuest = StringToGuid<GUID_QUEST>("0b000000-0000-0000-0000-000000000001");
const GuidT<GUID_QUEST> kOtherQuest = StringToGuid<GUID_QUEST>("0b000000-0000-0000-0000-000000000002");
constexpr const char* kOwner = "0c000000-0000-0000-0000-000000000001";

class DialogTest : public SceneInputTest {
protected:
    void SetUp() override {
        SceneInputTest::SetUp();
        app.savedGame = &saved;
        UI::ResetDialogState();
    }
    void TearDown() override {
        UI::ResetDialogState();
        app.savedGame = nullptr;
        SceneInputTest::TearDown();
    }

    // Runs the text in a fresh namespace (module ve imported) and answers str() of "result".
    std::string Run(const std::string& text) {
        namespace bp = boost::python;
        bp::dict names;
        bp::exec(("import ve\nresult = None\n" + text).c_str(), names, names);
        return bp::extract<std::string>(bp::str(names["result"]))();
    }
    void AddText(const std::string& owner, const std::string& key, const std::string& text) {
        database.strings.SetString(StringToGuid<GUID_SCENE>(owner), key, {text, Generated::EMessageType::Ok});
    }
    // An active script quest of no scene in particular.
    void AddActiveQuest(const GuidT<GUID_QUEST>& uid) {
        auto* quest = database.quests.CreateQuest<Quest::CQuest>();
        quest->uid = uid;
        quest->id = "q" + GuidToString(uid).substr(0, 4);
        quest->obj = Generated::ObjectiveType::Script;
        database.quests.AddQuest(uid, quest);
        saved.questState.activeQuests.insert(uid);
    }
    bool Completed(const GuidT<GUID_QUEST>& uid) const { return saved.questState.IsQuestCompleted(uid); }

    // A box folder: its scene file of the type, its widgets and its module (the scene name
    // upper-cased, "/" made "_").
    void WriteBox(const std::string& scene, const std::string& type, const std::string& widgets,
                  const std::string& module = "") {
        WriteSceneInfo(scene, "0d000000-0000-0000-0000-0000000000" + std::to_string(10 + type.size()), type);
        WriteSceneFile(scene, "widgets.xml", "<Scene>" + widgets + "</Scene>");
        std::string name = Platform::ToUpperAscii(scene);
        for (char& c : name)
            if (c == '/') c = '_';
        WriteModule(name, module.empty() ? "class " + name + ":\n    def __init__(self, layer):\n        pass\n" : module);
    }
    template <class TBox>
    TBox& OpenBox(const std::string& scene, int32_t layer = kPopups) {
        return LoadScene<TBox>(scene, layer);
    }
    // The box closes as the application destroys it.
    void CloseBox(CBaseScene& box) {
        box.OnSceneUnLoad();
        app.scenes[size_t(box.GetLayer())] = nullptr;
    }

    CSavedGame saved;
};

}  // namespace VE::Test
