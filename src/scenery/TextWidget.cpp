/*
 * Lays out a widget's text, sizes the widget to it on request and draws it after the picture.
 * SetText picks the font, stores the text and then applies the auto sizes, so margins, width limit
 * and auto flags must be set before it to count there. The wrap width follows the widget's width
 * through SetWidth, and DrawContent sets it again from the screen box at each draw.
 */
#include "scenery/TextWidget.h"

#include "core/AuthorNotices.h"
#include "data/IntlString.h"

#include <algorithm>

namespace VE {

CTextWidget::CTextWidget(IScene* scene, const std::string& subclassName) : CWidget(scene, subclassName) {
    m_printer.alignment = CENTER;
}

void CTextWidget::SetWidth(float width) {
    CWidget::SetWidth(width);
    m_printer.SetMaxWidth(width - m_leftMargin - m_rightMargin);
}

void CTextWidget::SetText(const std::string& text, const std::string& font) {
    m_printer.SetFont(font);
    if (!font.empty() && !m_printer.GetFont()) SayFontNotLoaded(font);
    if (!m_autoWidth) m_printer.SetMaxWidth(GetWidth() - m_leftMargin - m_rightMargin);
    m_printer.SetText(text);
    if (m_autoWidth) {
        // With margins of 5 on both sides, a text 120 wide wants 132 and wraps at 122; one 400
        // wide wants 412, is held to the default limit of 300 and wraps at 290.
        const float wanted = m_printer.GetTextWidth() + 2.0f + m_leftMargin + m_rightMargin;
        SetWidth(std::min(m_maxAutoWidth, wanted));
    }
    if (m_autoHeight) SetHeight(m_printer.GetHeight() + m_topMargin + m_bottomMargin);
}

void CTextWidget::SayFontNotLoaded(const std::string& font) const {
    // WidgetsFile reads the scene's path, so a widget without a scene has to leave here.
    if (!GetScene()) return;
    SayAuthorMistakeOnce("font", WidgetsFile(), font,
                         "Widget '" + AuthorName() + "' is given the font '" + font +
                             "', which is not among the fonts loaded from data/fonts: texts in it are not drawn");
}

void CTextWidget::SetTextByUid(const std::string& guidText, const std::string& key, const std::string& font) {
    if (const std::string* text = GetLocalizedString(ParseGuidWords(guidText), key)) SetText(*text, font);
}

void CTextWidget::SetMargins(float left, float right, float top, float bottom) {
    m_leftMargin = left;
    m_rightMargin = right;
    m_topMargin = top;
    m_bottomMargin = bottom;
    SetWidth(GetWidth());
}

void CTextWidget::DrawContent() {
    const uint8_t alpha = GetAlpha();
    m_printer.colour = uint32_t(alpha) << 24 | uint32_t(rgba.red) << 16 | uint32_t(rgba.green) << 8 | rgba.blue;
    const irr::core::rectf box = GetScreenBoundingBox();
    // The box is the one on the screen, so this replaces the wrap width SetWidth gave the printer.
    m_printer.SetMaxWidth(box.getWidth() - m_leftMargin - m_rightMargin + 2.0f);
    m_printer.opacity = alpha;
    const float x = box.UpperLeftCorner.X + m_leftMargin;
    const float y = box.UpperLeftCorner.Y + m_topMargin;
    if (shade)
        m_printer.DrawShadowed(x, y, kShadeOffset);
    else
        m_printer.Draw(x, y);
}

CTooltipWidget::CTooltipWidget(IScene* scene, const std::string& subclassName) : CTextWidget(scene, subclassName) {
    SetTextAlign(CENTER);
}

void CTooltipWidget::Render(uint64_t time) {
    if (GetVisible() && GetAlpha() != 0) CWidget::Render(time);
}

}  // namespace VE
