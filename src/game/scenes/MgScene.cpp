/*
 * Picks a line of help for a minigame from its scene's quests and puts it in the HUD when the
 * scene object is constructed. With no text nothing is shown, and a missing HUD is only logged.
 */
#include "game/scenes/MgScene.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "interfaces/ISavedGame.h"
#include "game/progress/Quest.h"
#include "scenery/HudScene.h"

#include <vector>

namespace VE {

std::string FindMinigameTooltip(const GuidT<GUID_SCENE>& scene) {
    std::vector<Quest::CQuest*> quests;
    Quest::GetSceneQuests(scene, quests);
    const ISavedGame* game = GetSavedGame();
    for (const Quest::CQuest* quest : quests) {
        // Without a saved game no quest counts as completed, so the first use-item quest with a
        // text wins.
        if (quest->obj != Generated::ObjectiveType::UseItem || (game && game->IsQuestCompleted(quest->uid))) continue;
        if (const CIntlString::TEntry* text = Quest::FindText(quest->uid, "TOOLTIP"); text && !text->text.empty())
            return text->text;
    }
    return std::string();
}

CMgScene::CMgScene(const std::string& name, int32_t layer) : CBaseGameScene(name, layer) {
    const std::string tooltip = FindMinigameTooltip(uid);
    if (tooltip.empty()) return;
    if (IScene* hud = GetHudScene())
        hud->ShowTooltip("upper_tooltip", false, true, tooltip);
    else
        GetAppLog().BeginError() << "UI scene isn't loaded to show upper tooltip!";
}

}  // namespace VE
