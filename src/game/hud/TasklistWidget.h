#pragma once
// The HUD's task list ("tasklist" in the widget files): the task texts of the current
// player's quest engine, one under the other with a bullet each, in a fixed area of the HUD,
// scrolled a task at a time. Its arrows are the HUD widgets "tasklist_up" and
// "tasklist_down", which it shows and hides. The texts change only when a script rebuilds
// the engine's task list (RefreshTaskList); the widget compares them at every draw and lays
// them out again only when they or the scroll position changed.
//
// Without a HUD (the UI layer's scene) it draws nothing and does not scroll; hidden, it draws
// nothing either (a hidden parent never asks it to).

#include "resources/TextPrinters.h"
#include "scenery/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace VE {

class CTasklistWidget : public CWidget {
public:
    static constexpr const char* kBulletTexture = "efdb1ac5-c1dd-4537-93f5-c4abef79caab";
    static constexpr const char* kFont = "script";
    static constexpr float kLineWidth = 250.0f;
    static constexpr float kLineSpacing = 5.0f;
    static constexpr float kTextX = 150.0f;
    static constexpr float kTextY = 110.0f;
    static constexpr float kBulletX = -13.0f;
    static constexpr float kBulletY = 7.0f;
    // Tasks are drawn while the height drawn so far is at most this.
    static constexpr float kHeightLimit = 250.0f;

    // The bullet's texture definition missing from the storage is logged (once per process)
    // and the bullets are not drawn.
    CTasklistWidget(IScene* scene, const std::string& subclassName);

    void Render(uint64_t time) override;
    void SetBilinearFlag(bool on) override { m_bilinear = on; }

    // One task further down while the tasks scrolled past are at most 250 high; true.
    virtual bool TaskDown();
    // One task back up; true.
    virtual bool TaskUp();
    // Back to the first task, both arrows hidden.
    void ResetScrollPos();

    int32_t GetScrollPos() const { return m_scrollPos; }

private:
    // A task within the height limit, laid out, and the height its draw moves down.
    struct TShownTask {
        CWordWrapTextPrinter printer;
        float height;
    };

    float SkippedHeight(CWordWrapTextPrinter& printer) const;
    // The tasks from the scroll position on that fit, and whether more follow.
    void LayOut(const std::vector<std::string>& tasks);

    bool m_bilinear = false;
    int32_t m_scrollPos = 0;
    std::shared_ptr<ISprite> m_bullet;
    // What the layout was made of; a scroll position of -1 makes none yet.
    std::vector<std::string> m_laidOutTasks;
    int32_t m_laidOutScroll = -1;
    std::vector<TShownTask> m_shown;
    bool m_moreBelow = false;
};

}  // namespace VE
