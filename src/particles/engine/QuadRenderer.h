#pragma once
// Draws a group's particles as quads through the Irrlicht video driver, in the transforms
// the driver holds (window pixels for the game's 2D drawing), all of a group's particles
// in one driver call per 16384 particles.
//
// A quad is centred on the particle's x and y, its side the particle's size times the
// renderer's scale, turned by the particle's angle, coloured with its red, green, blue and
// alpha, and textured with the whole texture (or plain colour without one). Quads are drawn
// at depth 500, the depth of the game's sprites.
//
// Ownership: renderers are held by shared pointers (groups hold their renderer); a
// renderer holds one reference to its texture. The device must outlive its renderers.

#include "particles/engine/ParticleBase.h"

#include <irrlicht.h>

#include <vector>

namespace SPK {

class Group;

namespace IRR {

enum class EBlendingMode : int32_t { None, Add, Alpha };
enum class ERenderingHint : int32_t { AlphaTest = 1, DepthTest = 2, DepthWrite = 4 };

class IRRQuadRenderer {
public:
    // A null device, or one without a driver, makes a renderer that draws nothing.
    explicit IRRQuadRenderer(irr::IrrlichtDevice* device, float scaleX = 1.0f, float scaleY = 1.0f);
    ~IRRQuadRenderer();
    IRRQuadRenderer(const IRRQuadRenderer&) = delete;
    IRRQuadRenderer& operator=(const IRRQuadRenderer&) = delete;

    void SetTexture(irr::video::ITexture* texture);
    irr::video::ITexture* GetTexture() const { return m_texture; }
    void SetScale(float x, float y) {
        m_scaleX = x;
        m_scaleY = y;
    }
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }
    // None draws opaque, Add adds the colour weighted by alpha, Alpha blends by alpha.
    void SetBlending(EBlendingMode mode);
    EBlendingMode GetBlending() const { return m_blending; }
    // All off at first. Alpha test: particles whose alpha is not above the threshold are not
    // drawn. Depth test and depth write use and fill the depth buffer.
    void EnableRenderingHint(ERenderingHint hint, bool enabled);
    bool IsRenderingHintEnabled(ERenderingHint hint) const;
    void SetAlphaTestThreshold(float threshold) { m_alphaThreshold = threshold; }
    float GetAlphaTestThreshold() const { return m_alphaThreshold; }

    // Per frame: one driver call per 16384 particles; grows its vertex buffer to the most
    // particles it has drawn.
    void Render(const Group& group) const;

private:
    void UpdateMaterial();

    irr::video::IVideoDriver* m_driver;
    irr::video::ITexture* m_texture = nullptr;
    float m_scaleX, m_scaleY;
    EBlendingMode m_blending = EBlendingMode::None;
    uint32_t m_hints = 0;
    float m_alphaThreshold = 0.0f;
    irr::video::SMaterial m_material;
    mutable std::vector<irr::video::S3DVertex> m_vertices;
};

}  // namespace IRR
}  // namespace SPK
