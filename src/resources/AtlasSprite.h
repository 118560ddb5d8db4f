#pragma once
// A sprite on an atlas page. The page's tree node owns it; a page that goes away detaches
// its sprites, which then report invalid and draw nothing.

#include "resources/SpriteBase.h"

namespace VE {

class CTextureAtlas;

class CAtlasSprite : public CSpriteBase {
public:
    // The rectangle is the page node's; the sprite shows it less the border on every side.
    CAtlasSprite(CTextureAtlas* page, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t border,
                 uint32_t tag);

    irr::video::ITexture* GetTexture() override;
    uint32_t GetWidth() override { return uint32_t(m_srcWidth); }
    uint32_t GetHeight() override { return uint32_t(m_srcHeight); }
    bool IsValid() override { return m_page && m_srcWidth > 0 && m_srcHeight > 0; }
    void SetSourceRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
    // Per frame: uploads the page's pending writes first (once per open period).
    void DrawQuadUV(irr::video::SColor colour, const irr::core::vector3df& p0, const irr::core::vector3df& p1,
                    const irr::core::vector3df& p2, const irr::core::vector3df& p3, const irr::core::vector2df& t0,
                    const irr::core::vector2df& t1, const irr::core::vector2df& t2,
                    const irr::core::vector2df& t3) override;
    // Per frame: the same for the caller's triangles.
    void DrawVertices(const irr::video::S3DVertex2TCoords* vertices, uint32_t vertexCount, const uint16_t* indices,
                      uint32_t triangleCount) override;

    void SetPage(CTextureAtlas* page) { m_page = page; }
    CTextureAtlas* GetPage() const { return m_page; }
    uint32_t GetTag() const { return m_tag; }

private:
    // Uploads the page's pending writes and draws from its texture; false without one.
    bool PreparePage();

    CTextureAtlas* m_page;  // not owned
    uint32_t m_tag;
};

}  // namespace VE
