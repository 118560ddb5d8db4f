#pragma once
// Widgets that draw a text over (or instead of) their picture: the text widget ("text" in
// the widget files) and the tooltip ("tooltip"), a text widget skipped entirely while it is
// hidden or fully transparent. The word-wrapping printer lays the text out and draws it; the
// widget picks font, wrap width, margins, alignment, colour and shade, and can size itself
// to its text. Owned like every widget (Widget.h).

#include "resources/AlignType.h"
#include "resources/TextPrinters.h"
#include "scenery/Widget.h"

#include <string>

namespace VE {

class CBitmapFont;

class CTextWidget : public CWidget {
public:
    static constexpr const char* kDefaultFont = "serif_28_euro";
    static constexpr float kShadeOffset = 1.25f;

    CTextWidget(IScene* scene, const std::string& subclassName);

    // The base width, then the printer wraps at the width less the side margins.
    void SetWidth(float width) override;
    // Font first (an empty id leaves none), the text laid out, then the auto sizes. A font id
    // that names no loaded font leaves none too, and the author is told once per scene and id.
    void SetText(const std::string& text, const std::string& font) override;
    void SetBilinearFlag(bool on) override { m_printer.bilinear = on; }
    std::string GetText() const override { return m_printer.GetText(); }
    // Per frame, after the picture: the text at the screen box's corner plus the margins.
    void DrawContent() override;
    // The localised text of (group, key); nothing changes when there is none.
    void SetTextByUid(const std::string& guidText, const std::string& key, const std::string& font) override;

    // No new layout: the next SetText shows the font.
    virtual void SetFont(const std::string& font) { m_printer.SetFont(font); }
    virtual CBitmapFont* GetFont() const { return m_printer.GetFont(); }
    virtual bool GetShade() const { return shade; }
    // The auto sizes take effect at the next SetText.
    virtual void SetAutoWidth(bool on) { m_autoWidth = on; }
    virtual void SetAutoHeight(bool on) { m_autoHeight = on; }
    // Re-applies the wrap width at once.
    virtual void SetMargins(float left, float right, float top, float bottom);
    virtual void SetTextAlign(EAlignType align) { m_printer.alignment = align; }
    virtual void SetMaxWidth(float width) { m_maxAutoWidth = width; }

    void SetShade(bool on) { shade = on; }
    // The whole text on one line, in the current font.
    float GetTextWidth() { return m_printer.GetTextWidth(); }
    float GetTextHeight() { return m_printer.GetHeight(); }
    EAlignType GetTextAlign() const { return EAlignType(m_printer.alignment); }

private:
    // The printer draws nothing without its font and, rightly, says nothing: the widget knows
    // its scene and tells the author.
    void SayFontNotLoaded(const std::string& font) const;

    CWordWrapTextPrinter m_printer{kDefaultFont};
    bool m_autoWidth = false;
    bool m_autoHeight = false;
    float m_maxAutoWidth = 300.0f;
    float m_leftMargin = 0.0f;
    float m_rightMargin = 0.0f;
    float m_topMargin = 0.0f;
    float m_bottomMargin = 0.0f;
};

class CTooltipWidget : public CTextWidget {
public:
    CTooltipWidget(IScene* scene, const std::string& subclassName);

    // Nothing at all, children included, while hidden or at effective alpha 0.
    void Render(uint64_t time) override;
};

}  // namespace VE
