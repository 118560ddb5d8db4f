#pragma once
// A drawable rectangle of a texture. Everything drawn in 2D goes through a sprite.
//
// Ownership: sprites are held by shared pointers. The interface has no virtual destructor;
// a sprite is deleted through its concrete type or CSpriteBase, which a shared pointer made
// from the concrete type does.

#include <irrlicht.h>

#include <cstdint>
#include <string>

namespace VE {

class ISprite {
public:
    virtual irr::video::ITexture* GetTexture() = 0;
    virtual uint32_t GetWidth() = 0;
    virtual uint32_t GetHeight() = 0;
    virtual bool IsValid() = 0;
    virtual void SetSourceRect(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    // The source rectangle in texture coordinates (0 to 1 over the texture).
    virtual irr::core::rectf GetTextureRect() const = 0;
    virtual void SetBilinearFilter(bool on) = 0;
    // A blending mode code: 0 normal, 1 lighten, 2 darken, 3 disable (solid), 4 alpha test.
    virtual void SetBlending(int32_t mode) = 0;
    // Per frame: the source rectangle scaled, at (x, y), depth 500.
    virtual void Draw(const irr::core::vector2df& position, irr::video::SColor colour,
                      const irr::core::vector2df& scale) = 0;
    // Per frame: the caller's triangles (two-texture-coordinate vertices, 16-bit indices).
    virtual void DrawVertices(const irr::video::S3DVertex2TCoords* vertices, uint32_t vertexCount,
                              const uint16_t* indices, uint32_t triangleCount) = 0;
    // Per frame: corners top-left, top-right, bottom-right, bottom-left.
    virtual void DrawQuad(irr::video::SColor colour, const irr::core::vector3df& p0, const irr::core::vector3df& p1,
                          const irr::core::vector3df& p2, const irr::core::vector3df& p3) = 0;
    virtual void DrawQuadUV(irr::video::SColor colour, const irr::core::vector3df& p0, const irr::core::vector3df& p1,
                            const irr::core::vector3df& p2, const irr::core::vector3df& p3,
                            const irr::core::vector2df& t0, const irr::core::vector2df& t1,
                            const irr::core::vector2df& t2, const irr::core::vector2df& t3) = 0;
    // Loads the sprite's picture again and writes it (BMP or JPEG by the name's extension);
    // false when nothing was written. I/O.
    virtual bool SaveToFile(const std::string& fileName) = 0;
    // Whether the texture's mip maps are used.
    virtual void SetMaterialFlag(bool useMipMaps) = 0;
    // Whether blending the picture at full opacity, sampled filtered or not, draws the same
    // pixels as the alpha test (PictureAlpha.h); false when its pixels were not looked at.
    virtual bool BlendsLikeAlphaTest(bool /*filtered*/) const { return false; }

protected:
    ~ISprite() = default;
};

}  // namespace VE
