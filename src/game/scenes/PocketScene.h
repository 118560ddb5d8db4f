#pragma once
// The close-up ("pocket") scene on the POCKET and SUBPOCKET layers: a scene folder opened over
// the game scene of the SCENE layer. It centres its content above the HUD's inventory bar,
// lays a click-catching shadow under it, fades and zooms in from the click that opened it,
// and closes (fade-out, "CLOSE_POCKET", the layer destroyed 500 ms later) by its close button,
// its shadow, its last pocket object found, or a script. Objects of the list scene below
// whose kind is pocket are found inside it. The game's frame fills the frame hooks.
//
// Ownership and life as the scene base; the delayed close runs on the scene's own clock and
// is dropped with the scene. Main thread only.

#include "interfaces/IPocket.h"
#include "game/scenes/SceneWithHO.h"

#include <memory>
#include <string>

namespace VE {

class CWidget;

class CPocketScene : public ISceneWithHO, public IPocket {
public:
    static constexpr uint64_t kFadeInTime = 500;
    static constexpr uint64_t kFadeOutTime = 300;
    static constexpr uint64_t kCloseDelay = 500;
    static constexpr uint64_t kHintTextTime = 6000;
    static constexpr const char* kShadowName = "bg_shadow_pocket";
    static constexpr const char* kCloseButtonName = "close_btn";
    static constexpr const char* kCloseButtonTexture = "651d5b97-876f-47a4-866f-d0d55719f99f";
    static constexpr const char* kShadowTexture = "6b10be8a-3de7-45d7-b207-e0804b41ef33";
    static constexpr const char* kNoTargetText = "Nothing to do here right now. Try to search another scene.";

    CPocketScene(const std::string& name, int32_t layer) : ISceneWithHO(name, layer) {}

    bool IsPocketScene() const override { return true; }
    bool IsClosing() const override { return m_closing; }

    // The base load, then (over a game scene) frame, centring, shadow, fade-in, the item drag
    // handed over and the list scene's object states applied again.
    void OnSceneLoad() override;
    // Pocket objects, quest targets, drag sources; the text when there is none.
    bool PlayerClickHint() override;
    // The plain scene's move handling: moves the pocket does not use go on down.
    bool OnSceneMouseMove(const irr::core::vector2df& position) override {
        return CBaseScene::OnSceneMouseMove(position);
    }
    // The close widgets, the list scene's game, the widget's own click, then pocket objects.
    bool OnWidgetClick(IWidget* widget) override;
    // A pocket object found: counted down; the pocket closes after its last one.
    void HiddenObjectFound(CHiddenObjectIngame* state, const TPendingSet& pending) override;

    // The frame hooks: BuildFrame, CreateCloseButton, OnFrameSet, all empty here.
    virtual void SetupFrame();
    virtual void CreateCloseButton(const std::string& /*name*/, const std::string& /*texture*/) {}
    virtual void OnFrameSet() {}
    virtual void BuildFrame() {}

    // The scene offset that puts the box of the visible content in the middle of the screen
    // above the inventory label (the whole screen without one).
    void CenterContent();
    // The full-screen shadow under everything; logged and left out without its texture.
    void CreateShadow();
    void FadeWidget(IWidget& widget, float from, float to, uint64_t duration);
    void ZoomWidget(IWidget& widget, float from, float to, uint64_t duration, bool setPivot);
    void FadeInWidgets();
    // Nothing while closing.
    void FadeOutWidgets();
    // "CLOSE_POCKET", then the close 500 ms later; on POCKET, the close-up on SUBPOCKET closes
    // first. Nothing while closing: each close-up closes once.
    void CloseLater();
    // The closing effect, then CloseLater: how a click, a script, the quest state or the last
    // pocket object closes the pocket.
    void FadeOutAndCloseLater() override;
    // The scene below restores its finds and this close-up's layer is destroyed, no other.
    void Close();
    // A click on the close button or the shadow closes; while closing every click is taken.
    bool TryCloseClick();

protected:
    // A widget made at run time with the picture of the texture, appended to the roots (or
    // put in front of them) and registered; none, with a log line, when the texture storage
    // lacks the texture.
    std::shared_ptr<CWidget> MakeRuntimeWidget(const std::string& name, const std::string& texture, bool atFront);

private:
    bool m_closing = false;
};

}  // namespace VE
