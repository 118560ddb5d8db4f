#pragma once
// The game-scene base: the scene class of the playable scenes on the SCENE, POCKET and
// SUBPOCKET layers, and the base of the hidden-object, pocket and minigame scenes. On top of
// the scene base it keeps the HUD button modes of the scene, hands the skip and hint buttons
// and the misclick punishment to the scene script, counts misclicks, leaves the scene back
// along its incoming navigation link and keeps the cursors of its exits and tooltip widgets
// current. Its operations spread over three files: the class, the misclick rule and the way
// back (BaseGameScene.cpp); cursors (GameSceneCursors.cpp); the hint search (HintSearch.cpp).
//
// Ownership and life as the scene base; main thread only.

#include "generated/MQuest.h"
#include "scenery/BaseScene.h"

#include <string>

namespace VE {

class CBaseGameScene : public CBaseScene {
public:
    // The misclicks NORMAL, CHALLENGE and EXTREME allow before the punishment; one is forgiven
    // per 3 s without a new one. The cursors follow the quests every 500 ms of scene time.
    static constexpr int32_t kMisclickLimits[] = {10, 7, 5};
    static constexpr uint64_t kMisclickDecay = 3000;
    static constexpr uint64_t kCursorRefreshInterval = 500;
    // How long a hint text stays before it fades out.
    static constexpr uint64_t kHintTextTime = 6000;

    CBaseGameScene(const std::string& name, int32_t layer);
    // Ends a punishment in progress (the cursor is freed).
    ~CBaseGameScene() override;

    // Sound events and tracked sounds look for game scenes on the layers.
    bool IsGameScene() const override { return true; }

    // The base drawing, then one forgiven misclick per 3 s without a new one (per frame).
    void Render() override;
    // The base update, then the cursor refresh every 500 ms of scene time; always true.
    bool Update(uint64_t elapsed) override;
    // The base load step, the bottom scene's music, the HUD modes and buttons (SetUIMode), then
    // the three handlers.
    void OnSceneLoad() override;
    // A success pays back two misclicks.
    void ReduceMisclickCount() override;
    // The hint button: the search, then "BUTTON_HINT" with both points; true when a point was
    // found. False in cutscenes and tutorials, with no handler call.
    bool PlayerClickHint() override;
    // The base move handling; a game scene takes every move.
    bool OnSceneMouseMove(const irr::core::vector2df& position) override;
    // Exit arrows, the override "-" on closed exits, the way back, "hand" on the widgets of
    // started click quests, "gears" on the drop targets of use-item quests, tooltip widgets.
    void SetupCursors() override;
    // The state scripts of the scene's quests (before, in progress, after); the widget of a
    // completed click quest with an award is hidden, that of a started one gets "hand".
    void ApplyQuestStates() override;

    // Re-applies the found states of hidden objects; nothing here.
    virtual void RestoreFoundObjects() {}
    // "BUTTON_SKIP".
    virtual void PlayerClickSkip();
    virtual void EmptyHook() {}
    // The hint search: the point and the second point, (0, 0) for none. The quests of this
    // scene, the draggable widgets of the close-up or scene the player looks at, then the
    // quests behind its exits.
    virtual void FindHint(irr::core::vector2df& point, irr::core::vector2df& second);
    // Whether a quest not started could start now (the hint's look behind the exits).
    bool CanQuestStart(const Generated::MQuest& quest) const;

    // A counted wrong press of the hidden-object scene: counted (and timed) unless the
    // difficulty is NORMAL; the check follows 250 ms later on the scene's clock.
    void CountMisclick();
    // The punishment when the count reached the difficulty's limit: the HUD's arrow at the
    // pointer (with the game's own pointer), input blocked for 4 s on CHALLENGE and 2 s
    // otherwise, "ho_punish", the cursor held, the count reset, "PUNISH".
    void CheckPunish();
    // Ends this scene's punishment, if any: the HUD's arrow goes and the cursor is freed.
    void RemovePunishArrow();
    // Leaves along the first link of the storyline that ends here: every drag is cancelled (an
    // item in hand straight back to its cell, after which the inventory makes its widgets
    // again) and the link's start scene requested on the SCENE layer; nothing without such a
    // link.
    void FollowNavLink();

    // Script "SetUIMode": the "auto" HUD modes from the scene kind (a kind without a row, a
    // close-up, keeps them), then the HUD shows the buttons of the SCENE layer's scene.
    void SetUIMode();
    // Scripts "SetHintMode" and "SetHelpMode": 1 for true, 2 for false.
    void SetHintMode(bool on) { hint = on ? Generated::HintMode::True : Generated::HintMode::False; }
    void SetHelpMode(bool on) { help = on ? Generated::HelpMode::True : Generated::HelpMode::False; }
    // The exit arrow for a point by the screen's fifths and sevenths.
    std::string GetArrowCursor(const irr::core::vector2df& point) const;

    int32_t GetMisclickCount() const { return m_misclickCount; }
    uint64_t GetMisclickTimer() const { return m_misclickTimer; }
    const CScriptCallback& GetSkipHandler() const { return m_skipHandler; }
    const CScriptCallback& GetHintHandler() const { return m_hintHandler; }
    const CScriptCallback& GetPunishHandler() const { return m_punishHandler; }

private:
    static uint64_t ApplicationTime();
    void FindSceneQuestHint(CBaseScene* target, irr::core::vector2df& point);
    void FindExitHint(const CBaseScene& target, irr::core::vector2df& point);

    CScriptCallback m_skipHandler;
    CScriptCallback m_hintHandler;
    CScriptCallback m_punishHandler;
    int32_t m_misclickCount = 0;
    uint64_t m_misclickTimer = 0;
    uint64_t m_cursorRefreshLastRun = 0;  // scene time; 0: never ran
    bool m_punishing = false;  // from the punishment to its end
};

}  // namespace VE
