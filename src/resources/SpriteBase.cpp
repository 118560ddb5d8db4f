/*
 * Draws sprites as textured quads through CQuadBatch and keeps each sprite's material and
 * rectangles. Draw sizes the quad from the source rectangle, DrawQuad adds the texture rectangle
 * and DrawQuadUV fills the shared vertices. SetRects keeps the two rectangles in step: pixels for
 * the size on screen, fractions for the texture coordinates. InitSharedQuad has to run before the
 * first sprite is constructed, because the constructor copies the shared material.
 */
#include "resources/SpriteBase.h"

#include "interfaces/Services.h"
#include "engine_ext/ImageCodecs.h"
#include "resources/ImageLoader.h"
#include "resources/QuadBatch.h"

namespace VE {

using namespace irr;
using namespace irr::video;

namespace {

// The one quad every sprite draws through; only colour, positions and first texture
// coordinates change between draws.
S3DVertex2TCoords g_quad[4];
// Both triangles share the diagonal from corner 0 to corner 2, so the corners must be passed in
// order around the quad.
const u16 kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
SMaterial g_sharedMaterial;

// EMT_ONETEXTURE_BLEND reads its blend factors packed in the material's parameter. Alpha comes
// from vertex colour and texture together, so the alpha of a draw colour fades the sprite.
f32 BlendParameter(E_BLEND_FACTOR source, E_BLEND_FACTOR destination) {
    return pack_textureBlendFunc(source, destination, EMFN_MODULATE_1X, EAS_VERTEX_COLOR | EAS_TEXTURE);
}

}  // namespace

CSpriteBase::CSpriteBase() : m_material(g_sharedMaterial) {}

void CSpriteBase::InitSharedQuad() {
    for (S3DVertex2TCoords& vertex : g_quad) vertex.Normal.set(0, 0, -1);
    SMaterial& material = g_sharedMaterial;
    material.TextureLayer[0].TextureWrapU = ETC_CLAMP;
    material.TextureLayer[0].TextureWrapV = ETC_CLAMP;
    material.TextureLayer[0].BilinearFilter = true;
    material.TextureLayer[0].TrilinearFilter = false;
    material.TextureLayer[0].AnisotropicFilter = 0;
    material.MaterialType = EMT_ONETEXTURE_BLEND;
    material.MaterialTypeParam = BlendParameter(EBF_SRC_ALPHA, EBF_ONE_MINUS_SRC_ALPHA);
    // The depth test passes whatever the depth, so the order of the draws decides what is on top.
    material.ZBuffer = ECFN_ALWAYS;
    material.AntiAliasing = EAAM_OFF;
    material.Wireframe = false;
    material.Lighting = false;
    material.BackfaceCulling = false;
    material.UseMipMaps = false;
}

const SMaterial& CSpriteBase::GetSharedMaterial() { return g_sharedMaterial; }

void CSpriteBase::SetBilinearFilter(bool on) { m_material.TextureLayer[0].BilinearFilter = on; }

void CSpriteBase::SetMaterialFlag(bool useMipMaps) { m_material.UseMipMaps = useMipMaps; }

// With source 0.8 at alpha 0.5 over 0.4, mode 0 gives 0.6, mode 1 adds up to 0.8 and mode 2
// multiplies to 0.32 whatever the alpha. Modes 3 and 4 return early because they need a material
// type other than the one set at the end.
void CSpriteBase::SetBlending(int32_t mode) {
    switch (mode) {
    case 4:
        m_material.MaterialType = EMT_TRANSPARENT_ALPHA_CHANNEL;
        m_material.MaterialTypeParam = 0.0078431377f;
        return;
    case 3:
        m_material.MaterialType = EMT_SOLID;
        return;
    case 0:
        m_material.MaterialTypeParam = BlendParameter(EBF_SRC_ALPHA, EBF_ONE_MINUS_SRC_ALPHA);
        break;
    case 1:
        m_material.MaterialTypeParam = BlendParameter(EBF_SRC_ALPHA, EBF_ONE);
        break;
    case 2:
        m_material.MaterialTypeParam = BlendParameter(EBF_ZERO, EBF_SRC_COLOR);
        break;
    default:
        m_material.MaterialTypeParam = 0.0f;
        break;
    }
    m_material.MaterialType = EMT_ONETEXTURE_BLEND;
}

void CSpriteBase::DrawQuadUV(SColor colour, const core::vector3df& p0, const core::vector3df& p1,
                             const core::vector3df& p2, const core::vector3df& p3, const core::vector2df& t0,
                             const core::vector2df& t1, const core::vector2df& t2, const core::vector2df& t3) {
    if (!m_material.getTexture(0)) return;
    const core::vector3df* corners[4] = {&p0, &p1, &p2, &p3};
    const core::vector2df* coords[4] = {&t0, &t1, &t2, &t3};
    // Every sprite overwrites these same four vertices, so two threads must not draw at once.
    for (int i = 0; i < 4; ++i) {
        g_quad[i].Color = colour;
        g_quad[i].Pos = *corners[i];
        g_quad[i].TCoords = *coords[i];
    }
    CQuadBatch::Draw(GetVideoDriver(), m_material, g_quad, 4, kQuadIndices, 2);
}

void CSpriteBase::DrawQuad(SColor colour, const core::vector3df& p0, const core::vector3df& p1,
                           const core::vector3df& p2, const core::vector3df& p3) {
    const f32 right = m_texLeft + m_texWidth, bottom = m_texTop + m_texHeight;
    DrawQuadUV(colour, p0, p1, p2, p3, {m_texLeft, m_texTop}, {right, m_texTop}, {right, bottom}, {m_texLeft, bottom});
}

// A source of 64 by 32 at scale (2, 0.5) covers 128 by 16. A negative scale mirrors the quad,
// which still shows because back faces are not culled.
void CSpriteBase::Draw(const core::vector2df& position, SColor colour, const core::vector2df& scale) {
    const f32 w = f32(m_srcWidth) * scale.X, h = f32(m_srcHeight) * scale.Y;
    const f32 x = position.X, y = position.Y;
    DrawQuad(colour, {x, y, 500}, {x + w, y, 500}, {x + w, y + h, 500}, {x, y + h, 500});
}

void CSpriteBase::DrawVertices(const S3DVertex2TCoords* vertices, uint32_t vertexCount, const uint16_t* indices,
                               uint32_t triangleCount) {
    if (!m_material.getTexture(0)) return;
    CQuadBatch::Draw(GetVideoDriver(), m_material, vertices, vertexCount, indices, triangleCount);
}

bool CSpriteBase::SaveToFile(const std::string& fileName) {
    // Reads the picture again and writes a file.
    IImage* image = _LoadImage(m_sourcePath);
    if (!image) return false;
    const bool written = CImageCodecs(GetVideoDriver()).Write(image, fileName.c_str());
    image->drop();
    return written;
}

void CSpriteBase::SetRects(int32_t x, int32_t y, int32_t width, int32_t height, float fullWidth, float fullHeight) {
    m_srcX = x;
    m_srcY = y;
    m_srcWidth = width;
    m_srcHeight = height;
    // A sprite of no size (no texture, no page) keeps a rectangle of 0.
    const f32 toU = fullWidth > 0 ? 1.0f / fullWidth : 0.0f, toV = fullHeight > 0 ? 1.0f / fullHeight : 0.0f;
    // A 64 by 32 rectangle at (32, 0) of a full size of 128 by 64 gives left 0.25, top 0, width
    // 0.5 and height 0.5.
    m_texLeft = f32(x) * toU;
    m_texTop = f32(y) * toV;
    m_texWidth = f32(width) * toU;
    m_texHeight = f32(height) * toV;
}

// The fractions are relative to the other sprite's texture, so this sprite has to draw from the
// same one.
void CSpriteBase::CopyRectsFrom(const CSpriteBase& other) {
    m_texLeft = other.m_texLeft;
    m_texTop = other.m_texTop;
    m_texWidth = other.m_texWidth;
    m_texHeight = other.m_texHeight;
    m_srcX = other.m_srcX;
    m_srcY = other.m_srcY;
    m_srcWidth = other.m_srcWidth;
    m_srcHeight = other.m_srcHeight;
}

}  // namespace VE
