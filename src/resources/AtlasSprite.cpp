/*
 * Draws one rectangle of an atlas page. Both draw overrides go through PreparePage, which finishes
 * the page's pending writes and puts its texture on the material, and only then does the base
 * class draw; without a page or texture nothing is drawn.
 */
#include "resources/AtlasSprite.h"

#include "resources/TextureAtlas.h"

namespace VE {

CAtlasSprite::CAtlasSprite(CTextureAtlas* page, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t border,
                           uint32_t tag)
    : m_page(page), m_tag(tag) {
    const int32_t b = int32_t(border);
    // A 34 by 20 node at (10, 40) with border 1 shows 32 by 18 pixels from (11, 41). A node no
    // wider than twice its border ends with a width of zero or less, which IsValid rejects.
    SetSourceRect(x + b, y + b, width - 2 * b, height - 2 * b);
    // No texture is bound yet; PreparePage sets the page's at each draw.
    SetMaterialTexture(nullptr);
}

irr::video::ITexture* CAtlasSprite::GetTexture() { return m_page ? m_page->GetTexture() : nullptr; }

void CAtlasSprite::SetSourceRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (m_page) {
        SetRects(x, y, width, height, float(m_page->GetWidth()), float(m_page->GetHeight()));
        return;
    }
    // Without a page there is no page size to pass to SetRects.
    m_srcX = x;
    m_srcY = y;
    m_srcWidth = width;
    m_srcHeight = height;
}

void CAtlasSprite::DrawQuadUV(irr::video::SColor colour, const irr::core::vector3df& p0,
                              const irr::core::vector3df& p1, const irr::core::vector3df& p2,
                              const irr::core::vector3df& p3, const irr::core::vector2df& t0,
                              const irr::core::vector2df& t1, const irr::core::vector2df& t2,
                              const irr::core::vector2df& t3) {
    if (PreparePage()) CSpriteBase::DrawQuadUV(colour, p0, p1, p2, p3, t0, t1, t2, t3);
}

void CAtlasSprite::DrawVertices(const irr::video::S3DVertex2TCoords* vertices, uint32_t vertexCount,
                                const uint16_t* indices, uint32_t triangleCount) {
    if (PreparePage()) CSpriteBase::DrawVertices(vertices, vertexCount, indices, triangleCount);
}

bool CAtlasSprite::PreparePage() {
    if (!m_page) return false;
    m_page->FinalizeWriting();
    irr::video::ITexture* texture = m_page->GetTexture();
    if (!texture) return false;
    SetMaterialTexture(texture);
    return true;
}

}  // namespace VE
