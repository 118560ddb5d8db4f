/*
 * Turns rendered glyphs and their packed positions into a text definition and PNG pages. One pass
 * over the glyphs writes each character line and copies the coverage into the page picture that
 * its placement names. The definition is closed and checked before the pictures are encoded.
 * Glyphs and placements are matched by position, so the packing must come from this font's glyph
 * sizes in the same order.
 */
#include "BmFontWriter.h"

#include <png.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace VE::FontMaker {

namespace {

// The folder is cut off first, so a dot in a folder name does not count: "out.d/ui.v2.fnt" gives
// "ui.v2".
std::string Stem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Keeps the trailing slash so that a file name can be appended directly; a bare file name gives an
// empty string.
std::string Folder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Expects width x height x 4 bytes. The row stride of 0 tells libpng that the rows follow each
// other without padding.
void WritePage(const std::string& path, const std::vector<uint8_t>& rgba, TSize page) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(page.width);
    image.height = png_uint_32(page.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + path + ": " + image.message);
}

}  // namespace

void WriteBmFont(const TRasterFont& font, const TPacking& packing, TSize page, int32_t spacing,
                 const std::string& fntPath) {
    const std::string stem = Stem(fntPath);
    std::vector<std::vector<uint8_t>> pages(size_t(packing.pageCount));
    for (auto& pixels : pages) {
        pixels.assign(size_t(page.width) * size_t(page.height) * 4, 0);
        // Colour is white even where alpha stays 0, so filtering at a glyph's edge does not blend
        // in black.
        for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    }

    std::ofstream out(fntPath, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + fntPath);
    out << "info face=\"" << font.face << "\" size=" << font.size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
        << spacing << ',' << spacing << " outline=0\n";
    // The channel values describe the pixels made above: the glyph is in alpha, and the colour
    // channels are constantly one.
    out << "common lineHeight=" << font.lineHeight << " base=" << font.base << " scaleW=" << page.width
        << " scaleH=" << page.height << " pages=" << packing.pageCount
        << " packed=0 alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\n";
    // These names must match the ones the pages are written under at the end of the function.
    for (int32_t i = 0; i < packing.pageCount; ++i)
        out << "page id=" << i << " file=\"" << stem << '_' << i << ".png\"\n";

    out << "chars count=" << font.glyphs.size() << '\n';
    for (size_t g = 0; g < font.glyphs.size(); ++g) {
        const TRasterGlyph& glyph = font.glyphs[g];
        const TPlacement& at = packing.placements[g];
        out << "char id=" << glyph.code << " x=" << at.x << " y=" << at.y << " width=" << glyph.width
            << " height=" << glyph.height << " xoffset=" << glyph.xoffset << " yoffset=" << glyph.yoffset
            << " xadvance=" << glyph.xadvance << " page=" << at.page << " chnl=15\n";
        std::vector<uint8_t>& pixels = pages[size_t(at.page)];
        // Sets the alpha byte alone. On a page 512 wide, a glyph at (10, 20) puts its row 1,
        // column 2 at (21 * 512 + 12) * 4 + 3 = 43059. An empty glyph copies nothing but keeps its
        // character line, and so its advance.
        for (int32_t row = 0; row < glyph.height; ++row)
            for (int32_t column = 0; column < glyph.width; ++column)
                pixels[(size_t(at.y + row) * size_t(page.width) + size_t(at.x + column)) * 4 + 3] =
                    glyph.coverage[size_t(row) * size_t(glyph.width) + size_t(column)];
    }
    out << "kernings count=" << font.kerning.size() << '\n';
    for (const TKerningPair& pair : font.kerning)
        out << "kerning first=" << pair.first << " second=" << pair.second << " amount=" << pair.amount << '\n';
    out.close();
    // Stream errors stick and closing flushes the buffer, so this one check covers the writes
    // above as well.
    if (!out) throw std::runtime_error("cannot write " + fntPath);

    const std::string folder = Folder(fntPath);
    for (int32_t i = 0; i < packing.pageCount; ++i)
        WritePage(folder + stem + '_' + std::to_string(i) + ".png", pages[size_t(i)], page);
}

}  // namespace VE::FontMaker
