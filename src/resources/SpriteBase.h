#pragma once
// Drawing and material of every sprite: a textured quad of two triangles through the video
// driver, with one shared four-vertex buffer. Draws go through CQuadBatch, so inside a batch
// scope consecutive draws with the same texture and material become one driver call. A sprite
// without a texture (its picture did not load) draws nothing: the driver would fill its
// triangles with the plain vertex colour.

#include "core/PathTemplate.h"
#include "interfaces/ISprite.h"
#include "resources/PictureAlpha.h"

namespace VE {

class CSpriteBase : public ISprite {
public:
    CSpriteBase();
    virtual ~CSpriteBase() = default;

    // Once, after the rendering device exists: the shared quad's normals and the shared
    // material that every later sprite copies.
    static void InitSharedQuad();
    // The material every sprite starts from; debug lines draw with it too.
    static const irr::video::SMaterial& GetSharedMaterial();

    void SetBilinearFilter(bool on) override;
    void SetBlending(int32_t mode) override;
    void Draw(const irr::core::vector2df& position, irr::video::SColor colour,
              const irr::core::vector2df& scale) override;
    void DrawVertices(const irr::video::S3DVertex2TCoords* vertices, uint32_t vertexCount, const uint16_t* indices,
                      uint32_t triangleCount) override;
    void DrawQuad(irr::video::SColor colour, const irr::core::vector3df& p0, const irr::core::vector3df& p1,
                  const irr::core::vector3df& p2, const irr::core::vector3df& p3) override;
    void DrawQuadUV(irr::video::SColor colour, const irr::core::vector3df& p0, const irr::core::vector3df& p1,
                    const irr::core::vector3df& p2, const irr::core::vector3df& p3, const irr::core::vector2df& t0,
                    const irr::core::vector2df& t1, const irr::core::vector2df& t2,
                    const irr::core::vector2df& t3) override;
    bool SaveToFile(const std::string& fileName) override;
    void SetMaterialFlag(bool useMipMaps) override;
    bool BlendsLikeAlphaTest(bool filtered) const override { return VE::BlendsLikeAlphaTest(m_pictureAlpha, filtered); }
    EPictureAlpha GetPictureAlpha() const { return m_pictureAlpha; }
    void SetPictureAlpha(EPictureAlpha alpha) { m_pictureAlpha = alpha; }

    const irr::video::SMaterial& GetMaterial() const { return m_material; }
    void SetSourcePath(const TPathTemplate& path) { m_sourcePath = path; }
    const TPathTemplate& GetSourcePath() const { return m_sourcePath; }
    irr::core::rectf GetTextureRect() const override {
        return {m_texLeft, m_texTop, m_texLeft + m_texWidth, m_texTop + m_texHeight};
    }

protected:
    // Stores the source rectangle and sets the texture rectangle from it over the given size.
    void SetRects(int32_t x, int32_t y, int32_t width, int32_t height, float fullWidth, float fullHeight);
    void CopyRectsFrom(const CSpriteBase& other);
    void SetMaterialTexture(irr::video::ITexture* texture) { m_material.setTexture(0, texture); }

    float m_texLeft = 0, m_texTop = 0, m_texWidth = 0, m_texHeight = 0;
    int32_t m_srcX = 0, m_srcY = 0, m_srcWidth = 0, m_srcHeight = 0;
    TPathTemplate m_sourcePath;
    irr::video::SMaterial m_material;
    EPictureAlpha m_pictureAlpha = EPictureAlpha::Unknown;
};

}  // namespace VE
