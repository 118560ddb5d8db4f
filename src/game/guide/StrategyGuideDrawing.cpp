// Drawing a guide page into the boxes of the guide widget's scene.

#include "game/guide/StrategyGuideWidget.h"

#include "interfaces/Services.h"
#include "interfaces/ISprite.h"
#include "resources/QuadBatch.h"

#include <string>

namespace VE::stratguide::details {

namespace {

constexpr uint32_t kHoverColour = 0xFFC02020;
constexpr uint32_t kThumbnailColour = 0xFFFFFFFF;
// The alpha of 0x80 shows the selected thumbnail half transparent.
constexpr uint32_t kSelectedColour = 0x80FFFFFF;
constexpr uint32_t kPageNumberColour = 0xFF000000;
constexpr float kPageNumberX = 340.0f;
constexpr float kPageNumberY = 590.0f;

// Per frame: the picture stretched over the box.
void DrawPicture(ISprite& picture, const irr::core::rectf& box, float top, uint32_t colour) {
    const float z = CStrategyGuideWidget::kPictureDepth;
    // The box gives the sides and the height but not the top, so one box serves each cell of the
    // thumbnail column.
    const float left = box.UpperLeftCorner.X, right = box.LowerRightCorner.X, bottom = top + box.getHeight();
    picture.DrawQuad(irr::video::SColor(colour), {left, top, z}, {right, top, z}, {right, bottom, z},
                     {left, bottom, z});
}

}  // namespace

void CChapter::Draw(CStrategyGuideWidget& widget) {
    CPage* page = GetCurrentPage();
    if (!page) return;
    const CQuadBatch::TScope batch;  // the paragraphs of one font page in one driver call
    page->Draw(widget);
    if (widget.m_contentsSheet && widget.m_contentsSheet->GetVisible()) return;
    widget.m_pageNumber.colour = kPageNumberColour;
    // Laid out again only when the page or the page count changed.
    const std::string number = std::to_string(currentPage + 1) + " / " + std::to_string(pages.size());
    if (number != widget.m_pageNumber.GetText()) widget.m_pageNumber.SetText(number);
    widget.m_pageNumber.Draw(kPageNumberX, kPageNumberY);
}

// Works down the page with y and leaves the hovered link in the widget, where OnClick reads it; a
// click therefore acts on the frame drawn last.
void CPage::Draw(CStrategyGuideWidget& widget) {
    for (IWidget* frame : widget.m_thumbnailFrames)
        if (frame) frame->SetVisible(false);
    // Repeated in each frame, so the reference widget follows a page turn without a call from
    // SelectPage.
    widget.SetReferenceCall(reference);

    // Reset first, so the link is -1 when the mouse is over no linked paragraph.
    widget.m_hoverLink = -1;
    if (IWidget* area = widget.m_text) {
        const irr::core::rectf box = area->GetScreenBoundingBox();
        const float x = box.UpperLeftCorner.X, width = area->GetWidth();
        float y = box.UpperLeftCorner.Y;
        const irr::core::vector2df mouse = GetMousePosition();
        for (TParagraph& paragraph : paragraphs) {
            // The printer keeps the layout of the last width, so only a new width lays it out.
            CWordWrapTextPrinter& printer = paragraph.printer;
            printer.SetMaxWidth(width);
            const float height = printer.Draw(x, y);
            // The whole width of the text area counts as the link, not only the printed words; the
            // gap after the paragraph does not.
            if (paragraph.link != -1 && mouse.X >= x && mouse.X <= x + width && mouse.Y >= y &&
                mouse.Y <= y + height) {
                // The link is printed a second time, one pixel up and to the left, over the first.
                // The printer lives on with the page, so its own colour is put back for the next
                // frame.
                const uint32_t own = printer.colour;
                printer.colour = kHoverColour;
                printer.Draw(x - 1.0f, y - 1.0f);
                printer.colour = own;
                widget.m_hoverLink = paragraph.link;
            }
            // A paragraph 40 high at y 100 puts the next one at 150.
            y += height + CStrategyGuideWidget::kParagraphSpacing;
        }
    }

    if (IWidget* thumbnail = widget.m_thumbnailBox) {
        const irr::core::rectf box = thumbnail->GetScreenBoundingBox();
        float top = box.UpperLeftCorner.Y;
        // With firstShownIllustration 2 and seven sprites, the pictures 2 to 5 are drawn.
        for (size_t i = firstShownIllustration;
             i < firstShownIllustration + CStrategyGuideWidget::kThumbnailsShown && i < illustrations.size(); ++i) {
            const bool selected = int32_t(i) == selectedIllustration;
            DrawPicture(*illustrations[i], box, top, selected ? kSelectedColour : kThumbnailColour);
            // ClickOnThumbnails steps by the same height and gap, so a change here must be made
            // there too.
            top += thumbnail->GetHeight() + CStrategyGuideWidget::kThumbnailGap;
        }
    }
    IWidget* large = widget.m_largeIllustration;
    // The selected index counts loaded sprites; -1, or one past their end, draws no large picture.
    if (large && large->GetVisible() && selectedIllustration >= 0 &&
        size_t(selectedIllustration) < illustrations.size()) {
        const irr::core::rectf box = large->GetScreenBoundingBox();
        DrawPicture(*illustrations[size_t(selectedIllustration)], box, box.UpperLeftCorner.Y, kThumbnailColour);
    }
}

}  // namespace VE::stratguide::details
