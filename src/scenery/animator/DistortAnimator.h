#pragma once
// A render animator that draws its widget's picture as a grid mesh of rows x columns
// vertices rippling in circular waves around emitter points (water, heat haze). While it is
// active the widget does not draw its own picture; the mesh, textured with the same sprite,
// takes its place. It cannot be copied.

#include "scenery/animator/AnimatorBase.h"

#include <S3DVertex.h>

#include <cstdint>
#include <vector>

namespace VE {

class CDistortAnimator : public CAnimatorBase {
public:
    // One wave source: its centre in the widget's local coordinates (z is always 500) and
    // the wave's angular frequency (rad/s), amplitude (px), fall-off factor (off at exactly
    // 1) and delay per pixel of distance (s).
    struct TEmitter {
        float x = 0, y = 0, z = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0;
    };

    // The largest grid whose vertices 16-bit indices can reach.
    static constexpr uint64_t kMaxVertices = 65536;
    // False for grids of more vertices than 16-bit indices reach.
    static bool FitsIndices(uint32_t rows, uint32_t columns) { return uint64_t(rows) * columns <= kMaxVertices; }

    CDistortAnimator(uint32_t rows, uint32_t columns);

    // Sizes the mesh, sets its texture coordinates and indices and weighs each vertex by the
    // widget's click area (allocates). A grid under 2 x 2, or one that FitsIndices refuses,
    // stays empty and draws nothing.
    void Attach(IWidget* widget) override;
    // Per frame: rebuilds and draws the mesh while the widget is visible at alpha 3 or more;
    // ends after one pass when the animator has a duration.
    bool Update(uint64_t now) override;
    EAnimatorType GetAnimatorType() const override { return EAnimatorType::Distort; }
    virtual void AddEmitter(float x, float y, float p1, float p2, float p3, float p4);

    // The wave displacement of the point by one emitter at scene time ms, scaled by weight.
    static irr::core::vector3df Displace(const irr::core::vector3df& point, const TEmitter& emitter, uint64_t time,
                                         float weight);

    const std::vector<irr::video::S3DVertex2TCoords>& GetVertices() const { return m_vertices; }
    const std::vector<uint16_t>& GetIndices() const { return m_indices; }
    const std::vector<float>& GetWeights() const { return m_weights; }
    const std::vector<TEmitter>& GetEmitters() const { return m_emitters; }

private:
    bool HasMesh() const { return !m_vertices.empty(); }
    // Per frame: every vertex from its grid point through every emitter to the screen.
    void RebuildMesh();

    uint32_t m_rows;
    uint32_t m_columns;
    std::vector<irr::video::S3DVertex2TCoords> m_vertices;
    std::vector<uint16_t> m_indices;
    std::vector<TEmitter> m_emitters;
    std::vector<float> m_weights;
};

// A new distortion animator of the grid on the widget as a render animator, the widget's
// picture filtered from then on; the widget owns it. No widget gives none; so does a grid
// that 16-bit indices cannot reach, with an error entry.
CDistortAnimator* AddDistortAnimator(IWidget* widget, uint32_t rows, uint32_t columns);

}  // namespace VE
