/*
 * Draws the part of the task list that starts at the scroll position, from a layout kept between
 * draws. Render takes the texts from the quest engine, has LayOut refill m_shown when they or the
 * scroll position differ from the last layout, and walks m_shown twice, adding up the same heights
 * for bullets and for texts. TaskDown, TaskUp and ResetScrollPos lay nothing out: they change the
 * position and the arrows, and the next visible draw picks the change up.
 */
#include "game/hud/TasklistWidget.h"

#include "interfaces/Services.h"
#include "game/hud/GuidSprite.h"
#include "game/progress/QuestEngine.h"
#include "interfaces/ISprite.h"
#include "resources/QuadBatch.h"
#include "scenery/HudScene.h"
#include "scene_interfaces/IScene.h"

#include <algorithm>
#include <vector>

namespace VE {

namespace {

// The HUD's first widget of that name shown or hidden; a HUD without it is left alone.
void ShowArrow(IScene& hud, const char* name, bool show) {
    IScene::TWidgetList found;
    if (hud.FindWidgetsByName(name, found) != 0 && found.front()) found.front()->SetVisible(show);
}

CWordWrapTextPrinter MakeTaskPrinter() {
    CWordWrapTextPrinter printer(CTasklistWidget::kFont);
    printer.SetMaxWidth(CTasklistWidget::kLineWidth);
    printer.extraLineSpacing = CTasklistWidget::kLineSpacing;
    printer.bilinear = true;
    printer.alignment = LEFT;
    printer.SetStyle(0);
    return printer;
}

// What a draw of the printer moves down: nothing for a text without words.
float DrawnHeight(CWordWrapTextPrinter& printer) {
    const bool words =
        std::any_of(printer.runs.begin(), printer.runs.end(), [](const TextRun& run) { return run.lineEnd; });
    return words ? printer.GetHeight() : 0.0f;
}

const std::vector<std::string>& Tasks() {
    // Callers keep a reference, so the empty list is static and outlives the call when there is no
    // engine.
    static const std::vector<std::string> none;
    const Quest::CQuestEngine* engine = Quest::GetQuestEngine();
    return engine ? engine->GetTaskList() : none;
}

}  // namespace

CTasklistWidget::CTasklistWidget(IScene* scene, const std::string& subclassName)
    : CWidget(scene, subclassName), m_bullet(MakeSpriteByGuid(kBulletTexture, "task-list bullet")) {}

void CTasklistWidget::Render(uint64_t time) {
    IScene* hud = GetHudScene();
    if (!hud) return;
    CWidget::Render(time);
    // A hidden list hides its tasks with its panel.
    if (!GetVisible()) return;
    const std::vector<std::string>& tasks = Tasks();
    if (m_scrollPos != m_laidOutScroll || tasks != m_laidOutTasks) LayOut(tasks);
    ShowArrow(*hud, "tasklist_down", m_moreBelow);
    const TPoint origin = GetScreenPos() + TPoint(kTextX, kTextY);
    // Bullets and texts never overlap: all bullets, then all texts, so that each texture is
    // one driver call.
    const CQuadBatch::TScope batch;
    if (m_bullet) {
        float y = origin.Y;
        for (const TShownTask& task : m_shown) {
            m_bullet->Draw({origin.X + kBulletX, y + kBulletY}, 0xFFFFFFFF, {1.0f, 1.0f});
            y += task.height;
        }
    }
    // The alpha fills the top byte and 0x23 the lowest: alpha 255 gives 0xFF000023.
    const uint32_t colour = uint32_t(GetAlpha()) << 24 | 0x23u;
    float y = origin.Y;
    for (TShownTask& task : m_shown) {
        task.printer.colour = colour;
        task.printer.Draw(origin.X, y);
        y += task.height;
    }
}

void CTasklistWidget::LayOut(const std::vector<std::string>& tasks) {
    m_laidOutTasks = tasks;
    m_laidOutScroll = m_scrollPos;
    m_shown.clear();
    m_moreBelow = false;
    float drawn = 0.0f;
    for (size_t i = size_t(std::max(m_scrollPos, 0)); i < tasks.size(); ++i) {
        // Tested before a task is added, so the last one shown may run past the limit. With
        // heights 120, 120, 40 and 40, the third starts at 240 and is shown whole; at 280 the
        // fourth only sets m_moreBelow.
        if (drawn > kHeightLimit) {
            m_moreBelow = true;
            break;
        }
        CWordWrapTextPrinter printer = MakeTaskPrinter();
        printer.SetText(tasks[i]);
        // Measured before the printer is moved into m_shown.
        const float height = DrawnHeight(printer);
        m_shown.push_back({std::move(printer), height});
        drawn += height;
    }
}

float CTasklistWidget::SkippedHeight(CWordWrapTextPrinter& printer) const {
    const std::vector<std::string>& tasks = Tasks();
    // Capped at the list's size, since the list may have become shorter than the scroll position.
    const size_t skipped = std::min(size_t(std::max(m_scrollPos, 0)), tasks.size());
    float height = 0.0f;
    for (size_t i = 0; i < skipped; ++i) {
        printer.SetText(tasks[i]);
        height += printer.GetHeight();
    }
    return height;
}

bool CTasklistWidget::TaskDown() {
    IScene* hud = GetHudScene();
    if (!hud) return true;
    CWordWrapTextPrinter printer = MakeTaskPrinter();
    // Measures what is already skipped, before the step: 240 still lets the list move on, 260 does
    // not.
    if (SkippedHeight(printer) > kHeightLimit) return true;
    ++m_scrollPos;
    ShowArrow(*hud, "tasklist_up", m_scrollPos > 0);
    return true;
}

bool CTasklistWidget::TaskUp() {
    IScene* hud = GetHudScene();
    if (!hud || m_scrollPos <= 0) return true;
    --m_scrollPos;
    ShowArrow(*hud, "tasklist_up", m_scrollPos > 0);
    return true;
}

void CTasklistWidget::ResetScrollPos() {
    IScene* hud = GetHudScene();
    if (!hud) return;
    m_scrollPos = 0;
    ShowArrow(*hud, "tasklist_up", false);
    // Render sets this arrow again from m_moreBelow at the next visible draw.
    ShowArrow(*hud, "tasklist_down", false);
}

}  // namespace VE
