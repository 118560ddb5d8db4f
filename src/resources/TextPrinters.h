#pragma once
// Text printers: lay a UTF-8 text with colour markup out into runs of words and draw them
// with a bitmap font. COneLineTextPrinter keeps the text's own line breaks;
// CWordWrapTextPrinter also breaks lines at a maximum width and aligns them.
// Widgets own printers by value, set the public members directly and draw every frame.
// A printer without a font (empty or unknown id) measures 0 and draws nothing.
// A draw hands consecutive glyphs of one font page to the driver as one batch (CQuadBatch).

#include "resources/AlignType.h"
#include "resources/TextMarkup.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VE {

class CBitmapFont;

class CBaseTextPrinter {
public:
    explicit CBaseTextPrinter(const std::string& fontId);
    CBaseTextPrinter(const CBaseTextPrinter&) = default;
    CBaseTextPrinter& operator=(const CBaseTextPrinter&) = default;
    virtual ~CBaseTextPrinter() = default;

    // No new layout: the next SetText shows the change.
    virtual void SetFont(const std::string& fontId);
    virtual CBitmapFont* GetFont() const { return font; }
    virtual void SetMaxWidth(float width) = 0;
    virtual void SetText(const std::string& newText) = 0;
    virtual const std::string& GetText() const { return text; }
    virtual float GetWidth() = 0;
    virtual float GetTextWidth() = 0;
    // Draw from the top-left corner of the first line; answer the height moved down. Per frame.
    virtual float Draw(float x, float y) = 0;
    virtual float DrawAt(float x, float y) = 0;
    virtual float GetHeight() = 0;

    // The style's default colour becomes the printer's colour; markup colours change at the
    // next layout. An index other than 0 or 1 is held to the nearer of them.
    void SetStyle(int32_t index);

    int32_t styleIndex = 0;
    std::string text;
    std::vector<TextRun> runs;
    std::vector<float> lineWidths;
    CBitmapFont* font = nullptr;
    float textScale = 1.0f;
    float extraLineSpacing = 0.0f;
    uint32_t colour;
    bool bilinear = false;
    int32_t alignment = LEFT;
    uint8_t opacity = 255;

protected:
    // The run's width through the font; 0 without one. Allocates nothing.
    float Measure(const std::string& run) const;
    float LineHeight() const;
};

class COneLineTextPrinter : public CBaseTextPrinter {
public:
    explicit COneLineTextPrinter(const std::string& fontId) : CBaseTextPrinter(fontId) {}

    void SetMaxWidth(float) override {}
    void SetText(const std::string& newText) override;
    float GetWidth() override;
    float GetTextWidth() override { return GetWidth(); }
    float Draw(float x, float y) override;
    float DrawAt(float x, float y) override { return Draw(x, y); }
    float GetHeight() override;

    // A black copy at (x + offset, y + offset), then the text at (x, y). Per frame.
    virtual float DrawShadowed(float x, float y, float offset);
    virtual float DrawShadowedAt(float x, float y, float offset);
    virtual void Relayout() { ParseMarkup(); }
    virtual float GetLineOffset(int32_t) { return 0.0f; }

    void ParseMarkup() { Internal::ParseMarkupRuns(text, styleIndex, runs); }
};

class CWordWrapTextPrinter : public COneLineTextPrinter {
public:
    explicit CWordWrapTextPrinter(const std::string& fontId) : COneLineTextPrinter(fontId) {}

    // Lays the text out again only when the width moves by more than 0.1.
    void SetMaxWidth(float width) override;
    float GetTextWidth() override { return GetWidth(); }
    void Relayout() override;
    // May record the one missing line width.
    float GetLineOffset(int32_t line) override;

    // Breaks the runs into lines no wider than the maximum and records the line widths.
    void WrapLines();

    float maxWidth = 2000.0f;
};

}  // namespace VE
