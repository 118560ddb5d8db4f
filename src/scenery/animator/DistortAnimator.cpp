/*
 * Draws a widget's sprite as a triangle grid whose vertices ride on cosine waves spreading from
 * emitter points. Attach sizes the vertex, index and weight arrays once and fixes what does not
 * change; RebuildMesh then rewrites positions and colours in place, and Update hands the arrays to
 * the sprite. The emitter list is read afresh at each rebuild, so an emitter added after Attach
 * counts from the next frame.
 */
#include "scenery/animator/DistortAnimator.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "interfaces/ISprite.h"
#include "scene_interfaces/IWidget.h"

#include <algorithm>
#include <cmath>

namespace VE {

namespace {

constexpr float kDepth = 500.0f;
constexpr uint8_t kMinDrawnAlpha = 3;
constexpr float kFallOffOff = 1.0f;
constexpr float kFallOffTolerance = 0.000001f;

}  // namespace

CDistortAnimator::CDistortAnimator(uint32_t rows, uint32_t columns) : m_rows(rows), m_columns(columns) {
    animatortype = EAnimatorType::Distort;
}

void CDistortAnimator::AddEmitter(float x, float y, float p1, float p2, float p3, float p4) {
    m_emitters.push_back({x, y, kDepth, p1, p2, p3, p4});
}

// Moves the point along the ray from the emitter. With p1 2, p2 10, p3 1, p4 0.01, a point 100 px
// away at 1000 ms has phase (1 - 1) * 2 = 0, so it moves 10 px outward at weight 1.
irr::core::vector3df CDistortAnimator::Displace(const irr::core::vector3df& point, const TEmitter& emitter,
                                                uint64_t time, float weight) {
    irr::core::vector3df d = point - irr::core::vector3df(emitter.x, emitter.y, kDepth);
    const float r = float(d.getLength());
    // A point exactly on the emitter has no direction; d stays zero and the point does not move.
    if (r != 0.0f) d /= r;
    const float phase = (float(time) * 0.001f - r * emitter.p4) * emitter.p1;
    float a = std::cos(phase) * emitter.p2;
    // The divisor is held at 1 or more, so the wave does not blow up near the centre. With p3 2
    // and r * p4 at 4 the amplitude is halved.
    if (std::fabs(emitter.p3 - kFallOffOff) > kFallOffTolerance) a = a * emitter.p3 / std::max(1.0f, r * emitter.p4);
    return point + d * (a * weight);
}

void CDistortAnimator::Attach(IWidget* widget) {
    CAnimatorBase::Attach(widget);
    // Below two rows or columns the divisions by m_rows - 1 and m_columns - 1 would have a zero
    // divisor.
    if (m_rows < 2 || m_columns < 2 || !FitsIndices(m_rows, m_columns) || !widget) return;
    const size_t count = size_t(m_rows) * m_columns;
    m_vertices.assign(count, irr::video::S3DVertex2TCoords());
    m_indices.assign(size_t(m_rows - 1) * (m_columns - 1) * 6, 0);
    m_weights.assign(count, 0.0f);
    UpdateSound();

    irr::core::rectf rect(0, 0, 1, 1);
    if (const ISprite* sprite = widget->GetSprite()) rect = sprite->GetTextureRect();
    const float w = rect.getWidth(), h = rect.getHeight();
    for (uint32_t i = 0; i < m_rows; ++i)
        for (uint32_t j = 0; j < m_columns; ++j) {
            irr::video::S3DVertex2TCoords& vertex = m_vertices[size_t(i) * m_columns + j];
            vertex.TCoords.set(rect.UpperLeftCorner.X + w * float(j) / float(m_columns - 1),
                               rect.UpperLeftCorner.Y + h * float(i) / float(m_rows - 1));
            vertex.Normal.set(0, 0, -1);
        }

    size_t n = 0;
    const uint32_t c = m_columns;
    for (uint32_t i = 0; i + 1 < m_rows; ++i)
        for (uint32_t j = 0; j + 1 < m_columns; ++j) {
            const uint32_t a = i + 1;
            // Two triangles per cell, sharing its diagonal. The single cell of a 2 x 2 grid gives
            // 1, 2, 0 and 1, 3, 2.
            for (uint32_t index : {i * c + j + 1, a * c + j, i * c + j, i * c + j + 1, a * c + j + 1, a * c + j})
                m_indices[n++] = uint16_t(index);
        }

    // The weights are still zero here, so this pass yields the undistorted screen positions that
    // the click area test below needs. Vertices outside the area keep weight 0 and stay still,
    // which pins the picture there.
    RebuildMesh();
    for (size_t k = 0; k < count; ++k) {
        const irr::core::vector3df& p = m_vertices[k].Pos;
        m_weights[k] = widget->InScreenArea(p.X, p.Y, false) ? 1.0f : 0.0f;
    }
}

void CDistortAnimator::RebuildMesh() {
    IWidget& widget = *m_target;
    // Five columns over a width of 100 stand 25 apart, the last one exactly on the right edge.
    const float dx = widget.GetWidth() / float(m_columns - 1);
    const float dy = widget.GetHeight() / float(m_rows - 1);
    const TColor_t colour = widget.GetColor();
    const irr::video::SColor packed(widget.GetAlpha(), colour.red, colour.green, colour.blue);
    const TMatrix3& matrix = widget.UpdateMatrix();
    const uint64_t time = SceneTimeOf(widget);
    for (uint32_t i = 0; i < m_rows; ++i)
        for (uint32_t j = 0; j < m_columns; ++j) {
            const size_t k = size_t(i) * m_columns + j;
            irr::core::vector3df q(float(j) * dx, float(i) * dy, kDepth);
            // Emitters are chained: each one measures its distance from the point the previous one
            // left, so their order affects the result.
            for (const TEmitter& emitter : m_emitters) q = Displace(q, emitter, time, m_weights[k]);
            const irr::core::vector2df screen = matrix.TransformPoint(q.X, q.Y);
            m_vertices[k].Pos.set(screen.X, screen.Y, kDepth);
            m_vertices[k].Color = packed;
        }
}

bool CDistortAnimator::Update(uint64_t /*now*/) {
    if (m_target && HasMesh() && m_target->GetVisible() && m_target->GetAlpha() >= kMinDrawnAlpha) {
        RebuildMesh();
        if (ISprite* sprite = m_target->GetSprite())
            sprite->DrawVertices(m_vertices.data(), uint32_t(m_vertices.size()), m_indices.data(),
                                 uint32_t(m_indices.size() / 3));
    }
    return duration == 0;
}

// The returned pointer does not own the animator and is valid only while something else, such as
// the widget, keeps it.
CDistortAnimator* AddDistortAnimator(IWidget* widget, uint32_t rows, uint32_t columns) {
    if (!widget) return nullptr;
    if (!CDistortAnimator::FitsIndices(rows, columns)) {
        GetAppLog().BeginError() << "AddDistortAnimator: a grid of " << rows << " x " << columns
                                 << " vertices is more than " << CDistortAnimator::kMaxVertices
                                 << "; nothing added to widget " << widget->id;
        return nullptr;
    }
    auto animator = std::make_shared<CDistortAnimator>(rows, columns);
    widget->AddRenderAnimator(animator);
    widget->tex_filter = ETextureFilteringMode::On;
    widget->i_tex_filter = false;
    return animator.get();
}

}  // namespace VE
