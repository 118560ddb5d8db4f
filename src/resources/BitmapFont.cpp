/*
 * Turns a BMFont text definition into glyph and kerning tables with their atlas pages, then draws
 * or measures UTF-8 runs from them. Load fetches the text, ParseFontDef fills the tables and adds
 * the page pictures, and the pages are finalised last. DrawText re-points the one member sprite
 * for each glyph it finds, so it changes the font, while MeasureText only reads the tables. Both
 * decode the text in the same way and scale the metrics by the printer's textScale.
 */
#include "resources/BitmapFont.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "core/TextAffixes.h"
#include "resources/FontDefinition.h"
#include "interfaces/IResourcePack.h"
#include "resources/TextPrinters.h"
#include "resources/Utf8Char.h"

#include <irrlicht.h>

namespace VE {

namespace {

constexpr float kGlyphDepth = 500.0f;

}  // namespace

CBitmapFont::CBitmapFont(const std::string& atlasSetName)
    : m_sprite(nullptr, 0, 0, 0, 0, 0, 0), m_pages(atlasSetName, 512, 512, 0) {}

void CBitmapFont::Load(const TPathTemplate& path) {
    IResourcePack* pack = GetResourcePack();
    // Without a pack the text is empty, so a fresh font keeps size 0 and ends in the "not loaded"
    // entry below.
    const std::string text = pack ? pack->GetResourceString(path) : std::string();
    GetAppLog() << "BitmapFont::Load id=" << path.GetString() << " fontdef_size=" << uint32_t(text.size());

    ParseFontDef(text);
    if (m_size == 0 || m_glyphs.empty() || GetPageCount() == 0)
        GetAppLog() << "CBitmapFontBmfont::Load" << "Font id=" << path.GetString() << " not loaded.";
    // Comes after the last AddImage, and also runs for a font just reported as not loaded.
    m_pages.FinalizeAll();
}

void CBitmapFont::ParseFontDef(const std::string& text) {
    using Internal::CFontDefLine;
    // Lines of another kind, such as BMFont's "chars" count, match no branch and are passed over.
    for (const std::string& lineText : Internal::SplitAt(text, '\n')) {
        const CFontDefLine line(lineText);
        const std::string& kind = line.Kind();
        if (kind == "info") {
            m_size = line.Number("size");
        } else if (kind == "common") {
            // A page size that is not positive would give an infinite inverse.
            const int32_t scaleW = line.Number("scaleW"), scaleH = line.Number("scaleH");
            if (scaleW <= 0 || scaleH <= 0)
                GetAppLog() << "[FONT] common line without positive scaleW and scaleH: " << lineText;
            m_inversePageWidth = scaleW > 0 ? 1.0f / float(scaleW) : 0.0f;
            m_inversePageHeight = scaleH > 0 ? 1.0f / float(scaleH) : 0.0f;
        } else if (kind == "page") {
            std::string file = line.Text("file");
            // The check guarantees at least four characters, so the resize cannot underflow:
            // "menu_0.png" becomes "menu_0" before it is joined to the folder. The throw keeps
            // what earlier lines filled in and makes Load skip FinalizeAll.
            if (!EndsWith(file, ".png")) throw XFontLoadingError("Font texture must be in PNG format");
            file.resize(file.size() - 4);
            // Only the presence of the id counts, not its value: pictures are added in the order
            // of their lines.
            if (line.Has("id") && line.Has("file")) m_pages.AddImage(TPathTemplate("data/fonts").Join(file).GetString());
        } else if (kind == "char") {
            // A glyph needs a code and a position to be stored; the other metrics are read without
            // a check. A repeated id replaces the earlier glyph.
            if (!line.Has("id") || !line.Has("x") || !line.Has("y")) continue;
            m_glyphs[line.Number("id")] = TGlyph{line.Number("x"),       line.Number("y"),
                                                 line.Number("width"),   line.Number("height"),
                                                 line.Number("xoffset"), line.Number("yoffset"),
                                                 line.Number("xadvance"), line.Number("page")};
        } else if (kind == "kerning") {
            if (!line.Has("first") || !line.Has("second") || !line.Has("amount")) continue;
            AddKerning(line.Number("first"), line.Number("second"), line.Number("amount"));
        }
    }
}

void CBitmapFont::AddKerning(int32_t first, int32_t second, int32_t amount) { m_kerning[first][second] = amount; }

// The pointer leads into the map, whose nodes stay in place when other glyphs are added.
const TGlyph* CBitmapFont::FindGlyph(int32_t code) const {
    const auto found = m_glyphs.find(code);
    return found == m_glyphs.end() ? nullptr : &found->second;
}

int32_t CBitmapFont::GetKerning(int32_t first, int32_t second) const {
    // The mask makes code 0x10041 use the row of 0x0041. Searching with find instead of operator[]
    // keeps a missing pair from adding an empty row.
    const auto row = m_kerning.find(first & 0xFFFF);
    if (row == m_kerning.end()) return 0;
    const auto pair = row->second.find(second & 0xFFFF);
    return pair == row->second.end() ? 0 : pair->second;
}

int32_t CBitmapFont::GetPageCount() const { return int32_t(m_pages.GetPageCount()); }

float CBitmapFont::DrawText(float x, float y, const std::string& text, uint32_t colour,
                            const CBaseTextPrinter& printer) {
    IWidgetHost* host = GetWidgetHost();
    m_sprite.SetBilinearFilter((host && host->IsPictureScaled()) || printer.bilinear);
    const float s = printer.textScale;
    float pen = x;
    int32_t previous = 0;
    const irr::video::SColor quadColour(colour);
    // The first null byte ends the run, even one inside the string. The step past the character
    // comes before the checks that skip it, so a skipped character is not decoded again.
    for (const char* at = text.c_str(); *at != 0;) {
        const TUtf8Char character = DecodeUtf8Char(at);
        at += character.length;
        const TGlyph* glyph = FindGlyph(character.code);
        if (!glyph) continue;
        // A page index the pages do not have leaves the sprite without a page: not valid.
        m_pages.SetSpritePage(m_sprite, glyph->page);
        m_sprite.SetSourceRect(glyph->x, glyph->y, glyph->width, glyph->height);
        if (!m_sprite.IsValid()) continue;
        // Kerning counts only between glyphs that passed the checks above; previous stays 0 until
        // one is drawn, so the first glyph gets none.
        if (previous != 0) pen += float(GetKerning(previous, character.code)) * s;
        // With pen 100, scale 2, xoffset 1, width 8 and xadvance 10 the quad spans x 102 to 118,
        // and the pen moves on to 120.
        const float left = pen + float(glyph->xoffset) * s, top = y + float(glyph->yoffset) * s;
        const float right = left + float(glyph->width) * s, bottom = top + float(glyph->height) * s;
        m_sprite.DrawQuad(quadColour, irr::core::vector3df(left, top, kGlyphDepth),
                          irr::core::vector3df(right, top, kGlyphDepth), irr::core::vector3df(right, bottom, kGlyphDepth),
                          irr::core::vector3df(left, bottom, kGlyphDepth));
        pen += float(glyph->xadvance) * s;
        previous = character.code & 0xFFFF;
    }
    return pen;
}

float CBitmapFont::MeasureText(const std::string& text, const CBaseTextPrinter& printer) const {
    const float s = printer.textScale;
    // Sums advances and kerning, not picture edges: advances 10 and 12 with kerning -1 at scale 2
    // give 20 + 24 - 2 = 42.
    float width = 0.0f;
    int32_t previous = 0;
    for (const char* at = text.c_str(); *at != 0;) {
        const TUtf8Char character = DecodeUtf8Char(at);
        at += character.length;
        if (const TGlyph* glyph = FindGlyph(character.code)) width += float(glyph->xadvance) * s;
        if (previous != 0) width += float(GetKerning(previous, character.code)) * s;
        // Kept whole, since GetKerning masks both codes itself.
        previous = character.code;
    }
    return width;
}

}  // namespace VE
