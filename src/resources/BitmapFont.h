#pragma once
// A bitmap font: a BMFont text definition (".fnt") with its page pictures below "data/fonts".
// Glyphs are drawn as textured quads through one atlas sprite that is re-pointed per glyph.
// CFontManager makes fonts and owns them; printers and widgets hold plain pointers.

#include "core/PathTemplate.h"
#include "resources/AtlasSprite.h"
#include "resources/TextureAtlasSet.h"

#include <cstdint>
#include <exception>
#include <map>
#include <string>

namespace VE {

class CBaseTextPrinter;

// One character's picture and metrics, in pixels.
struct TGlyph {
    int32_t x = 0, y = 0;           // top-left corner on the page
    int32_t width = 0, height = 0;  // of the rectangle on the page
    int32_t xoffset = 0, yoffset = 0;  // pen position to the rectangle's top-left corner
    int32_t xadvance = 0;
    int32_t page = 0;
};

// A page picture named with another extension than ".png": the font is dropped.
class XFontLoadingError : public std::exception {
public:
    explicit XFontLoadingError(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

class CBitmapFont {
public:
    explicit CBitmapFont(const std::string& atlasSetName);

    // Reads, parses and finalises the pages; problems are logged. Does I/O and uploads the
    // pages. XFontLoadingError passes through.
    void Load(const TPathTemplate& path);
    // Fills size, page sizes, pages, glyphs and kerning from the definition text, line by line;
    // later lines overwrite earlier values. Loads page pictures.
    void ParseFontDef(const std::string& text);
    void AddKerning(int32_t first, int32_t second, int32_t amount);

    int32_t GetSize() const { return m_size; }
    const TGlyph* FindGlyph(int32_t code) const;
    // The pair's amount by the low 16 bits of both codes; 0 when there is none.
    int32_t GetKerning(int32_t first, int32_t second) const;
    int32_t GetPageCount() const;

    // Draws a run of UTF-8 text with the pen at (x, y); answers the pen x after the run.
    // Per frame; allocates nothing.
    float DrawText(float x, float y, const std::string& text, uint32_t colour, const CBaseTextPrinter& printer);
    // The width of the run at the printer's text scale. Allocates nothing.
    float MeasureText(const std::string& text, const CBaseTextPrinter& printer) const;

private:
    float m_inversePageWidth = 0.0f;
    float m_inversePageHeight = 0.0f;
    CAtlasSprite m_sprite;
    int32_t m_size = 0;
    CTextureAtlasSet m_pages;
    std::map<int32_t, std::map<int32_t, int32_t>> m_kerning;
    std::map<int32_t, TGlyph> m_glyphs;
};

}  // namespace VE
