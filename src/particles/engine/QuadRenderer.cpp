/*
 * Turns a group's particles into textured, coloured quads and hands them to the driver. The
 * blending and hint setters rebuild the matching parts of one material through UpdateMaterial, and
 * Render uses that material for all its batches. The vertex buffer is kept between frames: normals
 * and texture coordinates are written only when it grows, positions and colours on each call.
 */
#include "particles/engine/QuadRenderer.h"

#include "particles/engine/Group.h"

#include <algorithm>
#include <cmath>

namespace SPK::IRR {

using namespace irr;
using namespace irr::video;

namespace {

// 16-bit indices reach 65536 vertices: four per quad.
constexpr uint32_t kQuadsPerCall = 16384;
constexpr f32 kDepth = 500.0f;

// Two triangles per quad, for the most quads one call draws; made once.
const std::vector<u16>& QuadIndices() {
    // One list serves each batch, since a draw call is given the address of its own first vertex.
    // Quad 1 gets 4, 5, 6 and 4, 6, 7; the last index is 16383 * 4 + 3 = 65535, the most a u16
    // holds.
    static const std::vector<u16> indices = [] {
        std::vector<u16> list(size_t(kQuadsPerCall) * 6);
        for (uint32_t q = 0; q < kQuadsPerCall; ++q) {
            const u16 v = u16(q * 4);
            u16* out = &list[size_t(q) * 6];
            out[0] = v, out[1] = u16(v + 1), out[2] = u16(v + 2);
            out[3] = v, out[4] = u16(v + 2), out[5] = u16(v + 3);
        }
        return list;
    }();
    return indices;
}

// A channel of 0..1 as 0..255; what is not a number is 0.
u32 Channel(float value) {
    if (!(value > 0.0f)) return 0;
    if (!(value < 1.0f)) return 255;
    // Adding a half rounds to nearest: 0.5 gives 128.
    return u32(value * 255.0f + 0.5f);
}

}  // namespace

IRRQuadRenderer::IRRQuadRenderer(IrrlichtDevice* device, float scaleX, float scaleY)
    : m_driver(device ? device->getVideoDriver() : nullptr), m_scaleX(scaleX), m_scaleY(scaleY) {
    m_material.Lighting = false;
    // A negative scale on one axis mirrors the quad and reverses its winding; culling would hide
    // it.
    m_material.BackfaceCulling = false;
    m_material.UseMipMaps = false;
    m_material.AntiAliasing = EAAM_OFF;
    // With wrapping, the bilinear filter would mix in texels from the opposite edge along the
    // quad's border.
    m_material.TextureLayer[0].TextureWrapU = ETC_CLAMP;
    m_material.TextureLayer[0].TextureWrapV = ETC_CLAMP;
    m_material.TextureLayer[0].BilinearFilter = true;
    // This material type reads its blend factors from MaterialTypeParam, which UpdateMaterial
    // packs.
    m_material.MaterialType = EMT_ONETEXTURE_BLEND;
    UpdateMaterial();
}

IRRQuadRenderer::~IRRQuadRenderer() {
    if (m_texture) m_texture->drop();
}

void IRRQuadRenderer::SetTexture(ITexture* texture) {
    // Grab before drop: if the same texture is set again and this is its last reference, dropping
    // first would destroy it.
    if (texture) texture->grab();
    if (m_texture) m_texture->drop();
    m_texture = texture;
    m_material.setTexture(0, texture);
}

void IRRQuadRenderer::SetBlending(EBlendingMode mode) {
    m_blending = mode;
    UpdateMaterial();
}

void IRRQuadRenderer::EnableRenderingHint(ERenderingHint hint, bool enabled) {
    if (enabled) m_hints |= uint32_t(hint);
    else m_hints &= ~uint32_t(hint);
    UpdateMaterial();
}

bool IRRQuadRenderer::IsRenderingHintEnabled(ERenderingHint hint) const { return (m_hints & uint32_t(hint)) != 0; }

void IRRQuadRenderer::UpdateMaterial() {
    // One and zero replace what is on the screen. With alpha 0.25, Add gives a quarter of the
    // colour plus the full background, Alpha a quarter of the colour plus three quarters of the
    // background.
    E_BLEND_FACTOR source = EBF_ONE, destination = EBF_ZERO;
    if (m_blending == EBlendingMode::Add) source = EBF_SRC_ALPHA, destination = EBF_ONE;
    else if (m_blending == EBlendingMode::Alpha) source = EBF_SRC_ALPHA, destination = EBF_ONE_MINUS_SRC_ALPHA;
    m_material.MaterialTypeParam =
        pack_textureBlendFunc(source, destination, EMFN_MODULATE_1X, EAS_VERTEX_COLOR | EAS_TEXTURE);
    // Without the depth test each pixel passes, whatever the depth buffer holds.
    m_material.ZBuffer = IsRenderingHintEnabled(ERenderingHint::DepthTest) ? ECFN_LESSEQUAL : ECFN_ALWAYS;
    m_material.ZWriteEnable = IsRenderingHintEnabled(ERenderingHint::DepthWrite);
}

void IRRQuadRenderer::Render(const Group& group) const {
    const size_t count = group.GetNbParticles();
    if (!m_driver || count == 0) return;
    if (m_vertices.size() < count * 4) {
        const size_t old = m_vertices.size();
        m_vertices.resize(count * 4);
        for (size_t v = old; v < m_vertices.size(); ++v) {
            m_vertices[v].Normal.set(0, 0, -1);
            // Corners run top-left, top-right, bottom-right, bottom-left: (0, 0), (1, 0), (1, 1),
            // (0, 1). A slot keeps its corner for good, so quads must start at multiples of four.
            m_vertices[v].TCoords.set((v & 3) == 1 || (v & 3) == 2 ? 1.0f : 0.0f, (v & 3) >= 2 ? 1.0f : 0.0f);
        }
    }
    const bool turned = group.GetModel().IsEnabled(EParam::Angle);
    const bool alphaTest = IsRenderingHintEnabled(ERenderingHint::AlphaTest);
    const float halfX = m_scaleX * 0.5f, halfY = m_scaleY * 0.5f;
    S3DVertex* out = m_vertices.data();
    size_t quads = 0;
    for (size_t i = 0; i < count; ++i) {
        const Particle& p = group.GetParticle(i);
        const float alpha = p.Param(EParam::Alpha);
        // A skipped particle does not advance out, so the drawn quads stay packed without gaps.
        // The negated test also skips an alpha that is not a number.
        if (alphaTest && !(alpha > m_alphaThreshold)) continue;
        const SColor colour(Channel(alpha), Channel(p.Param(EParam::Red)), Channel(p.Param(EParam::Green)),
                            Channel(p.Param(EParam::Blue)));
        const float size = p.Param(EParam::Size);
        const float x = p.position.X, y = p.position.Y;
        // Corner offsets of the top-left and top-right corners; the other two mirror them.
        float ax = -size * halfX, ay = -size * halfY, bx = size * halfX, by = -size * halfY;
        if (turned) {
            const float angle = p.Param(EParam::Angle);
            const float c = std::cos(angle), s = std::sin(angle);
            // With y pointing down this turns clockwise: a quarter turn takes the top-left corner
            // (-1, -1) to (1, -1), the top-right.
            const float rax = ax * c - ay * s, ray = ax * s + ay * c;
            const float rbx = bx * c - by * s, rby = bx * s + by * c;
            ax = rax, ay = ray, bx = rbx, by = rby;
        }
        out[0].Pos.set(x + ax, y + ay, kDepth);
        out[1].Pos.set(x + bx, y + by, kDepth);
        out[2].Pos.set(x - ax, y - ay, kDepth);
        out[3].Pos.set(x - bx, y - by, kDepth);
        out[0].Color = out[1].Color = out[2].Color = out[3].Color = colour;
        out += 4;
        ++quads;
    }
    if (quads == 0) return;
    m_driver->setMaterial(m_material);
    const u16* indices = QuadIndices().data();
    for (size_t first = 0; first < quads; first += kQuadsPerCall) {
        // 20000 quads go out as 16384 and then 3616, the second batch starting at vertex 65536.
        // Counting quads rather than the buffer's size leaves out stale vertices from fuller
        // frames.
        const uint32_t batch = uint32_t(std::min<size_t>(kQuadsPerCall, quads - first));
        m_driver->drawVertexPrimitiveList(&m_vertices[first * 4], batch * 4, indices, batch * 2, EVT_STANDARD,
                                          scene::EPT_TRIANGLES, EIT_16BIT);
    }
}

}  // namespace SPK::IRR
