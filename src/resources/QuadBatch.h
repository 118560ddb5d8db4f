#pragma once
// Consecutive sprite draws that share texture and material go to the driver as one call.
// While a batch scope is open, sprite draws append their triangles here; a draw with
// another material or driver, a full buffer, Flush, or the close of the outermost scope
// sends what was gathered, so the drawing order stays as drawn. Outside any scope every
// draw goes to the driver at once. Main thread only.

#include <S3DVertex.h>
#include <SMaterial.h>

#include <cstdint>

namespace irr::video {
class IVideoDriver;
}

namespace VE {

class CQuadBatch {
public:
    // Batches for its lifetime; scopes nest, and the outermost one flushes when it closes.
    class TScope {
    public:
        TScope();
        ~TScope();
        TScope(const TScope&) = delete;
        TScope& operator=(const TScope&) = delete;
    };

    // Per frame: the triangles drawn with the material now, or appended to the batch
    // (copies the vertices; the buffers grow to the largest batch and stay).
    static void Draw(irr::video::IVideoDriver* driver, const irr::video::SMaterial& material,
                     const irr::video::S3DVertex2TCoords* vertices, uint32_t vertexCount, const uint16_t* indices,
                     uint32_t triangleCount);
    // Sends the gathered triangles. Code that draws through the driver itself while a scope
    // may be open calls it first.
    static void Flush();
};

}  // namespace VE
