/*
 * Connects the guide to its scene: finds the scene's widgets by name, lays them out for the
 * contents or a chapter, and turns clicks into changes of the guide. Render binds the widgets
 * first and then has the current chapter draw itself, which leaves the hovered link in
 * m_hoverLink. OnClick reads that link together with the mouse position and passes changes on to
 * SelectPage or ShowChapter. The open chapter and page live in the process-wide guide and not in
 * the widget, so they outlast it.
 */
#include "game/guide/StrategyGuideWidget.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "game/progress/Dialogs.h"
#include "game/progress/QuestFunctions.h"
#include "game/progress/SavedGame.h"
#include "scene_interfaces/IScene.h"
#include "script/ScriptAnswer.h"
#include "script/ScriptError.h"

namespace VE::stratguide {

namespace {

// Tests the place only, edges included; whether the widget is shown or clickable is left to the
// caller.
bool InBox(IWidget* widget, const irr::core::vector2df& point) {
    if (!widget) return false;
    const irr::core::rectf box = widget->GetScreenBoundingBox();
    return point.X >= box.UpperLeftCorner.X && point.X <= box.LowerRightCorner.X &&
           point.Y >= box.UpperLeftCorner.Y && point.Y <= box.LowerRightCorner.Y;
}

void ShowIf(IWidget* widget, bool on) {
    if (widget) widget->SetVisible(on);
}

void ClickableIf(IWidget* widget, bool on) {
    if (widget) widget->SetClickable(on);
}

// The text area takes the frame's size and place.
void TakeFrame(IWidget* text, IWidget* frame) {
    if (!text || !frame) return;
    text->SetWidth(frame->GetWidth());
    text->SetHeight(frame->GetHeight());
    text->SetPosition(frame->GetPosition());
}

}  // namespace

CStrategyGuideWidget::CStrategyGuideWidget(IScene* scene, const std::string& subclassName)
    : CWidget(scene, subclassName) {
    if (const auto* game = dynamic_cast<const CSavedGame*>(GetSavedGame())) m_openedFrom = game->GetLastScene();
}

void CStrategyGuideWidget::Render(uint64_t time) {
    if (!GetVisible()) return;
    CWidget::Render(time);
    // Must come before the drawing, which uses the widgets bound here; after the first success it
    // returns at once.
    BindPageWidgets();
    if (std::shared_ptr<details::CChapter> chapter = GetStrategyGuide().GetCurrentChapter()) chapter->Draw(*this);
}

void CStrategyGuideWidget::BindPageWidgets() {
    // Doubles as the mark that binding is done, so without a "page_back" the search and
    // ShowChapter are repeated in each drawn frame.
    if (m_pageBack) return;
    IScene* scene = GetScene();
    if (!scene) return;
    const auto find = [scene](const char* name) -> IWidget* {
        IScene::TWidgetList found;
        return scene->FindWidgetsByName(name, found) ? found.front() : nullptr;
    };
    m_pageBack = find("page_back");
    m_pageForward = find("page_forward");
    m_imageBack = find("image_back");
    m_imageForward = find("image_forward");
    m_text = find("text");
    m_chapterFrame = find("text2");
    m_contentsFrame = find("text1");
    m_largeIllustration = find("large_illustration");
    m_thumbnailBox = find("mini_illustration");
    m_contentsButton = find("toc_roll");
    m_contentsMarker = find("nav_toc");
    m_backToGame = find("btg_roll");
    m_title = find("title");
    m_thumbnailFrames[0] = find("mini_illustration1");
    m_thumbnailFrames[1] = find("mini_illustration2");
    m_thumbnailFrames[2] = find("mini_illustration3");
    m_contentsSheet = find("table_of_content_sheet");
    m_reference = find("reference");
    m_pageNumber.SetFont("campanile26_en");

    CStrategyGuide& guide = GetStrategyGuide();
    // Comes after the search because it needs m_text. The width is only a first one: the frame
    // taken in ShowChapter may change it, and CPage::Draw sets it again.
    guide.LoadGuide(m_text ? m_text->GetWidth() : 0.0f);
    SetClickable(true);
    // The index is already current, so this changes no chapter and only lays out the scene, which
    // a new widget needs even when the guide was read before.
    ShowChapter(guide.GetCurrentChapterIndex());
}

void CStrategyGuideWidget::ShowChapter(int32_t index) {
    CStrategyGuide& guide = GetStrategyGuide();
    guide.SetCurrentChapter(index);
    // Laid out for the chapter that is current, which a refused index left in place.
    const bool contents = guide.GetCurrentChapterIndex() == 0;
    ShowIf(m_contentsSheet, contents);
    TakeFrame(m_text, contents ? m_contentsFrame : m_chapterFrame);
    ShowIf(m_contentsMarker, !contents);
    ClickableIf(m_contentsButton, !contents);
    ClickableIf(m_pageBack, !contents);
    ClickableIf(m_pageForward, !contents);
    ShowIf(m_title, contents);
}

bool CStrategyGuideWidget::OnClick() {
    const irr::core::vector2df mouse = GetMousePosition();
    // While the large picture is open, a click anywhere only closes it; clearing the selection
    // also gives its thumbnail the normal colour again.
    if (m_largeIllustration && m_largeIllustration->GetVisible()) {
        m_largeIllustration->SetVisible(false);
        if (std::shared_ptr<details::CChapter> chapter = GetStrategyGuide().GetCurrentChapter())
            if (details::CPage* page = chapter->GetCurrentPage()) page->selectedIllustration = -1;
        return true;
    }
    std::shared_ptr<details::CChapter> chapter = GetStrategyGuide().GetCurrentChapter();
    details::CPage* page = chapter ? chapter->GetCurrentPage() : nullptr;
    if (!page) return false;  // no guide, or a chapter without pages: nothing to turn
    // True is kept for clicks that open or close the large picture or meet the locked chapter;
    // page turns and scrolling end in false.
    if (ClickOnThumbnails(*page, mouse)) return true;

    const size_t pageCount = chapter->pages.size();
    if (InBox(m_pageBack, mouse) && chapter->currentPage > 0) {
        chapter->SelectPage(uint32_t(chapter->currentPage - 1));
        // The picture tests below need the page now open, not the one just left.
        page = chapter->GetCurrentPage();
    }
    // With five pages the last turn goes from index 3 to 4, as 4 + 1 is not below 5.
    if (InBox(m_pageForward, mouse) && size_t(chapter->currentPage) + 1 < pageCount) {
        chapter->SelectPage(uint32_t(chapter->currentPage + 1));
        page = chapter->GetCurrentPage();
    }
    // The index is unsigned, so the test against 0 keeps it from wrapping round to a huge value.
    if (InBox(m_imageBack, mouse) && page->firstShownIllustration > 0) --page->firstShownIllustration;
    // With six pictures and four shown, the first one can go up to 2, so the column stops at the
    // last picture.
    if (InBox(m_imageForward, mouse) && page->firstShownIllustration + kThumbnailsShown < page->illustrations.size())
        ++page->firstShownIllustration;
    if (m_hoverLink != -1 && m_text && m_text->InScreenArea(mouse.X, mouse.Y, false) && ClickOnLink()) return true;
    if (InBox(m_contentsButton, mouse) && m_contentsButton->GetClickable()) ShowChapter(0);
    if (InBox(m_backToGame, mouse)) BackToGame();
    return false;
}

// A player who came in with the reader changed has no last scene yet: the way back is then the
// scene the guide was opened from.
void CStrategyGuideWidget::BackToGame() const {
    const auto* game = dynamic_cast<const CSavedGame*>(GetSavedGame());
    IApplication* application = GetApplication();
    if (!game || !application) return;
    const std::string& last = game->GetLastScene().empty() ? m_openedFrom : game->GetLastScene();
    application->ChangeScene(int32_t(EApplicationSceneLayer::SCENE), last);
}

bool CStrategyGuideWidget::ClickOnThumbnails(details::CPage& page, const irr::core::vector2df& mouse) {
    if (!m_thumbnailBox) return false;
    const irr::core::rectf box = m_thumbnailBox->GetScreenBoundingBox();
    // The same step as in CPage::Draw, so cell k lies where its picture was drawn; a click in the
    // gap hits none.
    const float pitch = m_thumbnailBox->GetHeight() + kThumbnailGap;
    for (uint32_t k = 0; k < kThumbnailsShown; ++k) {
        const float top = box.UpperLeftCorner.Y + float(k) * pitch;
        const bool inCell = mouse.X >= box.UpperLeftCorner.X && mouse.X <= box.LowerRightCorner.X &&
                            mouse.Y >= top && mouse.Y <= top + box.getHeight();
        // With two pictures on the page, cells 2 and 3 are empty and do not answer.
        if (!inCell || page.firstShownIllustration + k >= page.illustrations.size()) continue;
        if (m_largeIllustration && !m_largeIllustration->GetVisible()) m_largeIllustration->SetVisible(true);
        page.selectedIllustration = int32_t(page.firstShownIllustration + k);
        return true;
    }
    return false;
}

// The link under the mouse: the bonus chapter stays locked until its scene was visited.
bool CStrategyGuideWidget::ClickOnLink() {
    if (m_hoverLink == kBonusChapter && !Quest::IsSceneVisited(kBonusScene)) {
        UI::MessageByUid("", kMessageOwner, "MESSAGE");
        return true;
    }
    ShowChapter(m_hoverLink);
    return false;
}

void CStrategyGuideWidget::SetReferenceCall(const std::string& reference) {
    auto* widget = dynamic_cast<CWidget*>(m_reference);
    if (!widget) return;
    widget->SetVisible(!reference.empty());
    // CPage::Draw comes here in each frame, so the call added by the last one is removed first;
    // otherwise they would pile up.
    widget->clickScripts.clear();
    widget->clickCalls.clear();
    if (reference.empty()) return;
    // The reference goes to the script function as a value: a quote or backslash in the guide
    // file stays part of the name and never becomes script source.
    widget->clickCalls.push_back([reference] {
        // Stays false unless an answer from the script function sets it.
        bool taken = false;
        GuardScriptCall("StrategyGuide.Reference", [&] {
            taken = AnswerToBool(boost::python::import("ve").attr("OS_OpenUrlFromFile")(reference));
        });
        return taken;
    });
}

}  // namespace VE::stratguide
