/*
 * Gathers triangles in one shared batch while a scope is open and hands them to the driver in one
 * call. Draw either sends at once or appends, flushing first when the new triangles cannot join
 * the batch; Flush also runs when the last open scope closes. An empty vertex list is what marks
 * the batch as empty.
 */
#include "resources/QuadBatch.h"

#include <IVideoDriver.h>

#include <vector>

namespace VE {

using namespace irr;
using namespace irr::video;

namespace {

// 16-bit indices address this many vertices.
constexpr uint32_t kMaxVertices = 65536;

// The driver and material mean something only while there are vertices; the indices count from the
// batch's first vertex.
struct TBatch {
    int32_t openScopes = 0;
    IVideoDriver* driver = nullptr;
    SMaterial material;
    std::vector<S3DVertex2TCoords> vertices;
    std::vector<uint16_t> indices;
};

TBatch& Batch() {
    static TBatch batch;
    return batch;
}

void Send(IVideoDriver* driver, const SMaterial& material, const S3DVertex2TCoords* vertices, uint32_t vertexCount,
          const uint16_t* indices, uint32_t triangleCount) {
    driver->setMaterial(material);
    driver->drawVertexPrimitiveList(vertices, vertexCount, indices, triangleCount, EVT_2TCOORDS, scene::EPT_TRIANGLES,
                                    EIT_16BIT);
}

}  // namespace

CQuadBatch::TScope::TScope() { ++Batch().openScopes; }

CQuadBatch::TScope::~TScope() {
    if (--Batch().openScopes == 0) Flush();
}

void CQuadBatch::Draw(IVideoDriver* driver, const SMaterial& material, const S3DVertex2TCoords* vertices,
                      uint32_t vertexCount, const uint16_t* indices, uint32_t triangleCount) {
    if (!driver || vertexCount == 0 || triangleCount == 0) return;
    TBatch& batch = Batch();
    if (batch.openScopes == 0 || vertexCount > kMaxVertices) {
        Send(driver, material, vertices, vertexCount, indices, triangleCount);
        return;
    }
    // Exactly 65536 vertices still fit, the highest index being 65535; 65000 gathered and 600 more
    // do not.
    if (!batch.vertices.empty() &&
        (driver != batch.driver || batch.vertices.size() + vertexCount > kMaxVertices || material != batch.material))
        Flush();
    if (batch.vertices.empty()) {
        batch.driver = driver;
        batch.material = material;
    }
    // Cannot wrap, as the check above leaves room for at least one more vertex. With 4 vertices
    // gathered, a quad's 0 1 2 0 2 3 becomes 4 5 6 4 6 7.
    const uint16_t base = uint16_t(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), vertices, vertices + vertexCount);
    for (uint32_t i = 0; i < triangleCount * 3; ++i) batch.indices.push_back(uint16_t(base + indices[i]));
}

void CQuadBatch::Flush() {
    TBatch& batch = Batch();
    if (batch.vertices.empty()) return;
    Send(batch.driver, batch.material, batch.vertices.data(), uint32_t(batch.vertices.size()), batch.indices.data(),
         uint32_t(batch.indices.size() / 3));
    batch.vertices.clear();
    batch.indices.clear();
    batch.material.setTexture(0, nullptr);  // holds no texture between batches
}

}  // namespace VE
