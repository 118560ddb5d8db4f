#pragma once
// The glyph quads of a laid-out printer's text in one vertex list, as a single
// draw2DVertexPrimitiveList call draws them: the fair floor of the text-drawing benchmarks.

#include "resources/AtlasSprite.h"
#include "resources/BitmapFont.h"
#include "resources/TextPrinters.h"

#include <irrlicht.h>

#include <utility>
#include <vector>

namespace VE::Bench {

struct TGlyphQuads {
    std::vector<irr::video::S3DVertex2TCoords> vertices;
    std::vector<irr::u16> indices;
    irr::video::SMaterial material;
    // Sampled filtered, as the engine draws a printer that asks for it and a scaled picture.
    bool filtered = false;

    // The sprites' material on the page.
    void UsePage(irr::video::ITexture* page) {
        material = CAtlasSprite(nullptr, 0, 0, 0, 0, 0, 0).GetMaterial();
        material.setTexture(0, page);
    }

    // One call of every quad (2D drawing keeps depths between -1 and 1). 2D drawing samples as
    // the driver's 2D material says, so the filtering goes there.
    void Draw(irr::video::IVideoDriver& driver) const {
        driver.setMaterial(material);
        driver.getMaterial2D().TextureLayer[0].BilinearFilter = filtered;
        driver.enableMaterial2D(true);
        driver.draw2DVertexPrimitiveList(vertices.data(), irr::u32(vertices.size()), indices.data(),
                                         irr::u32(indices.size() / 3), irr::video::EVT_2TCOORDS,
                                         irr::scene::EPT_TRIANGLES, irr::video::EIT_16BIT);
        driver.enableMaterial2D(false);
    }
};

// The printer's glyphs at (x, y), left-aligned, line by line as the printer laid them out, on
// a font page of the size given.
inline void AddGlyphQuads(TGlyphQuads& quads, const CBaseTextPrinter& printer, float x, float y,
                          irr::video::SColor colour, const irr::core::dimension2du& page) {
    using namespace irr;
    CBitmapFont& font = *printer.font;
    const float blank = float(font.FindGlyph(' ')->xadvance), lineHeight = float(font.GetSize());
    float pen = x;
    for (const TextRun& run : printer.runs) {
        for (const char c : run.word) {
            const TGlyph* glyph = font.FindGlyph(c);
            if (!glyph) continue;
            const float left = pen + float(glyph->xoffset), top = y + float(glyph->yoffset);
            const float right = left + float(glyph->width), bottom = top + float(glyph->height);
            const float u0 = float(glyph->x) / float(page.Width), v0 = float(glyph->y) / float(page.Height);
            const float u1 = float(glyph->x + glyph->width) / float(page.Width);
            const float v1 = float(glyph->y + glyph->height) / float(page.Height);
            const u16 base = u16(quads.vertices.size());
            const core::vector3df normal(0, 0, -1);
            quads.vertices.emplace_back(core::vector3df(left, top, 0), normal, colour, core::vector2df(u0, v0),
                                        core::vector2df());
            quads.vertices.emplace_back(core::vector3df(right, top, 0), normal, colour, core::vector2df(u1, v0),
                                        core::vector2df());
            quads.vertices.emplace_back(core::vector3df(right, bottom, 0), normal, colour, core::vector2df(u1, v1),
                                        core::vector2df());
            quads.vertices.emplace_back(core::vector3df(left, bottom, 0), normal, colour, core::vector2df(u0, v1),
                                        core::vector2df());
            for (const u16 corner : {0, 1, 2, 0, 2, 3}) quads.indices.push_back(u16(base + corner));
            pen += float(glyph->xadvance);
        }
        if (run.lineEnd) {
            pen = x;
            y += lineHeight;
        } else {
            pen += run.blanksAfter * blank;
        }
    }
}

// A square of the size at (x, y) over the whole page: a bullet drawn in the same call.
inline void AddBulletQuad(TGlyphQuads& quads, float x, float y, float size) {
    using namespace irr;
    const u16 base = u16(quads.vertices.size());
    const core::vector3df normal(0, 0, -1);
    const video::SColor white(255, 255, 255, 255);
    for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, {size, 0.0f}, {size, size}, {0.0f, size}})
        quads.vertices.emplace_back(core::vector3df(x + dx, y + dy, 0), normal, white,
                                    core::vector2df(dx / size, dy / size), core::vector2df());
    for (const u16 corner : {0, 1, 2, 0, 2, 3}) quads.indices.push_back(u16(base + corner));
}

}  // namespace VE::Bench
