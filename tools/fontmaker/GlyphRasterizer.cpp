/*
 * Opens a font with FreeType, renders the requested characters one after another and then collects
 * kerning between those that were rendered. The face has a single glyph slot, so each bitmap is
 * copied out before the next character is loaded. Glyph records and FreeType indices are appended
 * together, which lets the kerning loops use one position for both.
 */
#include "GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <stdexcept>

namespace VE::FontMaker {

namespace {

// 26.6 fixed point to whole pixels, rounded.
int32_t Pixels(FT_Pos value) { return int32_t((value + 32) >> 6); }

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// Call it right after a successful rendering load, because it reads the face's current slot. The
// vertical offset turns FreeType's distance above the baseline into one below the line's top: base
// 20 and bitmap_top 15 give 5, and a glyph rising above the base height gets a negative offset.
TRasterGlyph RenderGlyph(FT_Face face, int32_t code, int32_t base) {
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    TRasterGlyph glyph;
    glyph.code = code;
    glyph.width = int32_t(bitmap.width);
    glyph.height = int32_t(bitmap.rows);
    glyph.xoffset = slot->bitmap_left;
    glyph.yoffset = base - slot->bitmap_top;
    glyph.xadvance = Pixels(slot->advance.x);
    glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.height));
    for (int32_t row = 0; row < glyph.height; ++row) {
        // Source rows are pitch bytes apart, which can be more than the width, so they are copied
        // row by row into the tightly packed coverage.
        const unsigned char* source = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
        for (int32_t column = 0; column < glyph.width; ++column)
            glyph.coverage[size_t(row) * size_t(glyph.width) + size_t(column)] = source[column];
    }
    return glyph;
}

}  // namespace

TRasterFont RasterizeFont(const std::string& fontFile, int32_t pixelSize, const std::vector<int32_t>& codes) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) throw std::runtime_error("FreeType does not start");
    // Owned before anything else can throw, and declared before the face so that the face is
    // released first; closing the library would destroy its faces too.
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library(rawLibrary);

    FT_Face rawFace = nullptr;
    if (FT_New_Face(rawLibrary, fontFile.c_str(), 0, &rawFace) != 0)
        throw std::runtime_error("not a font FreeType can read: " + fontFile);
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face(rawFace);
    // A width of 0 means the same as the height.
    if (FT_Set_Pixel_Sizes(rawFace, 0, FT_UInt(pixelSize)) != 0)
        throw std::runtime_error("size " + std::to_string(pixelSize) + " refused by " + fontFile);

    TRasterFont font;
    // The family name can be null, which std::string must not be built from.
    font.face = std::string(rawFace->family_name ? rawFace->family_name : "");
    font.size = pixelSize;
    font.lineHeight = Pixels(rawFace->size->metrics.height);
    font.base = Pixels(rawFace->size->metrics.ascender);

    std::vector<FT_UInt> indices;
    for (int32_t code : codes) {
        const FT_UInt index = FT_Get_Char_Index(rawFace, FT_ULong(code));
        // Index 0 is the font's missing-glyph picture, so the code is left out instead of being
        // drawn as that.
        if (index == 0) continue;
        if (FT_Load_Glyph(rawFace, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
        font.glyphs.push_back(RenderGlyph(rawFace, code, font.base));
        indices.push_back(index);
    }

    // The engine keys kerning by the low 16 bits of both codes: pairs beyond them are useless.
    if (FT_HAS_KERNING(rawFace)) {
        for (size_t a = 0; a < indices.size(); ++a) {
            if (font.glyphs[a].code > 0xFFFF) continue;
            // Order matters in kerning, so both (A, V) and (V, A) are asked for, as is a glyph
            // with itself: 95 glyphs take 9025 lookups.
            for (size_t b = 0; b < indices.size(); ++b) {
                if (font.glyphs[b].code > 0xFFFF) continue;
                FT_Vector delta{};
                if (FT_Get_Kerning(rawFace, indices[a], indices[b], FT_KERNING_DEFAULT, &delta) != 0) continue;
                const int32_t amount = Pixels(delta.x);
                if (amount != 0) font.kerning.push_back({font.glyphs[a].code, font.glyphs[b].code, amount});
            }
        }
    }
    return font;
}

}  // namespace VE::FontMaker
