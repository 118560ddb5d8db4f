/*
 * Lays out and draws text as runs of words. SetText and a changed SetMaxWidth call Relayout, which
 * in the wrapping printer parses the markup into runs, then marks line ends and records line
 * widths. Draw walks the runs with a pen and asks GetLineOffset where each line starts. Without a
 * font no glyph is drawn and widths are 0, yet lines still advance by the extra spacing.
 */
#include "resources/TextPrinters.h"

#include "resources/BitmapFont.h"
#include "resources/FontManager.h"
#include "resources/QuadBatch.h"

#include <algorithm>

namespace VE {

namespace {

CBitmapFont* FindFontOrNone(const std::string& id) { return id.empty() ? nullptr : CFontManager::FindFont(id); }

// The alpha times the opacity, shifted right by 8: alpha 255 at opacity 255 gives 254.
uint32_t WithOpacity(uint32_t colour, uint8_t opacity) {
    const uint32_t alpha = ((colour >> 24) * opacity) >> 8;
    return (colour & 0x00FFFFFF) | (alpha << 24);
}

}  // namespace

CBaseTextPrinter::CBaseTextPrinter(const std::string& fontId)
    : font(FindFontOrNone(fontId)), colour(GetTextStyle(0).defaultColour) {}

void CBaseTextPrinter::SetFont(const std::string& fontId) { font = FindFontOrNone(fontId); }

void CBaseTextPrinter::SetStyle(int32_t index) {
    styleIndex = ClampTextStyle(index);
    colour = GetTextStyle(styleIndex).defaultColour;
}

float CBaseTextPrinter::Measure(const std::string& run) const { return font ? font->MeasureText(run, *this) : 0.0f; }

// The scale applies to the font's size only: size 20 at scale 1.5 with 4 extra gives 34.
float CBaseTextPrinter::LineHeight() const {
    return float(font ? font->GetSize() : 0) * textScale + extraLineSpacing;
}

void COneLineTextPrinter::SetText(const std::string& newText) {
    text = newText;
    Relayout();
}

float COneLineTextPrinter::GetWidth() { return Measure(text); }

float COneLineTextPrinter::Draw(float x, float y) {
    if (text.empty()) return 0.0f;
    const CQuadBatch::TScope batch;  // consecutive glyphs of one font page in one driver call
    const float lineHeight = LineHeight();
    const float blank = Measure(" ");
    float pen = x + GetLineOffset(0);
    int32_t line = 0;
    const float top = y;
    for (const TextRun& run : runs) {
        const uint32_t runColour = WithOpacity(run.coloured ? run.colour : colour, opacity);
        if (font) pen = font->DrawText(pen, y, run.word, runColour, *this);
        if (run.lineEnd) {
            ++line;
            y += lineHeight;
            pen = x + GetLineOffset(line);
        } else {
            pen += run.blanksAfter * blank;
        }
    }
    return y - top;
}

// At least one line is counted, so empty text still has a height although Draw returns 0 for it.
float COneLineTextPrinter::GetHeight() {
    const auto lines = std::count_if(runs.begin(), runs.end(), [](const TextRun& run) { return run.lineEnd; });
    return float(std::max<std::ptrdiff_t>(lines, 1)) * LineHeight();
}

float COneLineTextPrinter::DrawShadowed(float x, float y, float offset) {
    const CQuadBatch::TScope batch;  // the shadow and the text in one call per font page
    const uint32_t kept = colour;
    // Draw takes the colour of runs without markup from this field, so black must be in it for the
    // first pass and gone before the second.
    colour = 0xFF000000;
    Draw(x + offset, y + offset);
    colour = kept;
    return Draw(x, y);
}

float COneLineTextPrinter::DrawShadowedAt(float x, float y, float offset) {
    const CQuadBatch::TScope batch;  // the shadow and the text in one call per font page
    const uint32_t kept = colour;
    colour = 0xFF000000;
    DrawAt(x + offset, y + offset);
    colour = kept;
    return DrawAt(x, y);
}

void CWordWrapTextPrinter::SetMaxWidth(float width) {
    // Compared with the width last accepted, so small steps add up until they pass 0.1 and wrap
    // anew.
    if (width >= maxWidth - 0.1f && width <= maxWidth + 0.1f) return;
    maxWidth = width;
    Relayout();
}

void CWordWrapTextPrinter::Relayout() {
    // The parse goes first, as WrapLines measures the runs and writes line ends into them.
    ParseMarkup();
    WrapLines();
}

void CWordWrapTextPrinter::WrapLines() {
    const float blank = Measure(" ");
    lineWidths.clear();
    float acc = 0.0f;
    for (size_t i = 0; i < runs.size(); ++i) {
        const float width = Measure(runs[i].word);
        acc += width;
        // With maxWidth 100, a blank of 5 and three words of 40, the sum reaches 130 at the third.
        // The second then ends the line, whose width is 130 - 40 - 5 = 85, and the third starts
        // the next. The first word has none before it to end, so it stays however wide it is.
        if (acc >= maxWidth && i > 0) {
            TextRun& before = runs[i - 1];
            // A word ending in 0x01 is glued to the next one: no break and no blank between.
            const bool glue = !before.word.empty() && before.word.back() == '\x01';
            before.lineEnd = !glue;
            if (glue) before.blanksAfter = 0.0f;
            lineWidths.push_back(acc - width - blank);
            if (glue) continue;
            acc = width;
        }
        acc += blank;
    }
    lineWidths.push_back(acc - 2.0f * blank);
}

float CWordWrapTextPrinter::GetLineOffset(int32_t line) {
    if (text.empty()) return 0.0f;
    if (lineWidths.empty()) lineWidths.push_back(Measure(text));
    if (line < 0 || size_t(line) >= lineWidths.size()) return 0.0f;
    float offset = 0.0f;
    if (alignment == CENTER) offset = (maxWidth - lineWidths[size_t(line)]) * 0.5f;
    else if (alignment == RIGHT) offset = maxWidth - lineWidths[size_t(line)];
    // At maxWidth 200 a line of 120 starts at 40 when centred and at 80 when set right; one of 240
    // would start left of the origin and is held at 0.
    return std::max(offset, 0.0f);
}

}  // namespace VE
