#pragma once
// The strategy guide's widget ("strategyguide" in the widget files): shows the guide
// document (StrategyGuide.h) in the scene made for it. It draws the current page's paragraphs
// into the scene's text area with the link under the mouse overprinted, a column of up to
// four thumbnails with one enlarged on request and the page number, and turns clicks into
// chapter, page and thumbnail changes, the bonus chapter's lock and the way back to the game.
// The rest of the book's look is ordinary widgets of its scene, found by name at the first
// draw; a missing one leaves its steps out.
//
// Ownership: owned by its scene like every widget; the named widgets are links into the
// same scene, which outlives them all.

#include "game/guide/StrategyGuide.h"
#include "resources/TextPrinters.h"
#include "scenery/Widget.h"

#include <cstdint>
#include <string>

namespace VE::stratguide {

class CStrategyGuideWidget : public CWidget {
public:
    static constexpr float kThumbnailGap = 44.0f;
    static constexpr uint32_t kThumbnailsShown = 4;
    static constexpr float kParagraphSpacing = 10.0f;
    static constexpr float kPictureDepth = 15.0f;
    static constexpr int32_t kBonusChapter = 8;
    static constexpr const char* kBonusScene = "0a59ded9-c837-4a5a-8f43-1ef2a07c0856";
    static constexpr const char* kMessageOwner = "08dc382b-43fa-41b9-8775-f9e3ed2effab";

    CStrategyGuideWidget(IScene* scene, const std::string& subclassName);

    // Per frame while visible: the widget base, the scene widgets bound on first use, the
    // current chapter's page.
    void Render(uint64_t time) override;
    // A click at the mouse position; true when the guide took it.
    bool OnClick() override;

    // Makes the chapter current (an index without a chapter with pages changes nothing) and
    // lays the scene out for the contents (0) or a chapter.
    void ShowChapter(int32_t index);
    // Finds the scene widgets, reads the guide (once per run) and shows its current chapter;
    // nothing once "page_back" was found.
    void BindPageWidgets();

    // The link target of the paragraph under the mouse at the last draw; -1 for none.
    int32_t GetHoverLink() const { return m_hoverLink; }

private:
    friend class details::CPage;
    friend class details::CChapter;

    bool ClickOnThumbnails(details::CPage& page, const irr::core::vector2df& mouse);
    // True when the click ends here (the bonus chapter's lock).
    bool ClickOnLink();
    // The reference widget shown with the page's reference, its click opening it.
    void SetReferenceCall(const std::string& reference);
    // Leaves the guide for the current game's last gameplay scene, or the one the guide was
    // opened from when that game has none.
    void BackToGame() const;

    int32_t m_hoverLink = -1;
    // The last gameplay scene of the game that opened the guide.
    std::string m_openedFrom;
    IWidget* m_pageBack = nullptr;
    IWidget* m_pageForward = nullptr;
    IWidget* m_imageBack = nullptr;
    IWidget* m_imageForward = nullptr;
    IWidget* m_text = nullptr;
    IWidget* m_chapterFrame = nullptr;
    IWidget* m_contentsFrame = nullptr;
    IWidget* m_largeIllustration = nullptr;
    IWidget* m_thumbnailBox = nullptr;
    IWidget* m_contentsButton = nullptr;
    IWidget* m_contentsMarker = nullptr;
    IWidget* m_backToGame = nullptr;
    IWidget* m_title = nullptr;
    IWidget* m_thumbnailFrames[3] = {};
    IWidget* m_contentsSheet = nullptr;
    IWidget* m_reference = nullptr;
    COneLineTextPrinter m_pageNumber{"campanile26_en"};
};

}  // namespace VE::stratguide
