#pragma once
// The list hidden-object scene: the player searches the picture for the objects named on the
// HUD list. It owns the scene's hidden-object game, counts presses for the misclick rule,
// reports finds (sound, the object flown to its list entry, completion 1750 ms after the last
// one), finds everything on a skip and gives the hint its points.
//
// Ownership: as the scene base; the game lives from the first load to the scene's end. The
// states in play belong to the saved game. Main thread only.

#include "game/scenes/CompletionReport.h"
#include "game/scenes/HiddenObjectGame.h"
#include "game/scenes/SceneWithHO.h"

#include <memory>
#include <string>
#include <vector>

namespace VE {

class CTextWidget;

class CHiddenScene : public ISceneWithHO {
public:
    static constexpr uint64_t kCompletionDelay = 1750;
    static constexpr uint64_t kRestoreListDelay = 200;
    static constexpr uint64_t kCopyLifetime = 3000;

    CHiddenScene(const std::string& name, int32_t layer) : ISceneWithHO(name, layer) {}
    ~CHiddenScene() override;

    // The base load, the previous scene's finds carried over, a new game set up, the list
    // refreshed; a scene found complete already is reported completed at once. A new visit:
    // its completion is reported once more.
    void OnSceneLoad() override;
    // The base unload, then the HUD list emptied.
    void OnSceneUnLoad() override;
    // This scene's saved states (and those of the scene it continues).
    void CollectPendingObjects(TPendingSet& pending) override;
    // Once the game is ready every press is counted for the misclick rule, then the base.
    bool LMouseDown(const irr::core::vector2df& position) override;
    // A click the game uses pays back misclicks; others go to the base.
    bool OnWidgetClick(IWidget* widget) override;
    // The game's share of a click (also of one in a close-up above): true when the ready
    // game used it, which pays back misclicks.
    bool TryGameClick(IWidget* widget);
    void RestoreFoundObjects() override;
    // After a bad drop on NORMAL, the widget that went back sparkles once where it rests.
    void ShowPointParticle() override;
    // Every object still to be found is found and struck off the list, then the base's skip.
    void PlayerClickSkip() override;
    void EmptyHook() override {}
    void FindHint(irr::core::vector2df& point, irr::core::vector2df& second) override;
    void HiddenObjectFound(CHiddenObjectIngame* state, const TPendingSet& pending) override;

    // The game's list refresh over 1200 ms.
    virtual void UpdateObjectList();
    virtual bool HasSavedState() const;
    // "find_clue" and the widget's flight to its list entry.
    virtual void FindObject(IWidget* widget);
    // The flight: the widget grows, flies along a path to its list entry (to the list's
    // corner when no entry names it) shrinking and turning once, then fades, trailed by the
    // HUD's "ItemFly" particles. A copy flies in the HUD in place of a widget of a close-up,
    // which is destroyed; the copy is removed 3 s later.
    virtual void OnObjectFound(IWidget* widget, bool copy);
    // "find_clue" and the flight of a copy of a close-up's widget.
    void FindObjectAsCopy(IWidget* widget);
    // Tells the quest state that the scene is completed, once a visit.
    void CompleteScene();
    // The game while the scene is on the SCENE layer; none otherwise.
    Internal::CHiddenObjectGame* GetHiddenObjectGame() const;
    // The centres of the widgets the hint shows, by the picked object's kind.
    std::vector<irr::core::vector2df> GetHintPoints();

private:
    std::unique_ptr<Internal::CHiddenObjectGame> m_game;
    CCompletionReport m_completion;
};

}  // namespace VE
