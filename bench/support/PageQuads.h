#pragma once
// The floor a scene frame is measured against: every quad a frame drew, gathered by texture
// page and drawn with one driver call per page (blended, as widgets under full opacity are).
// Gather after one frame drawn by the scene, so that the widgets' screen polygons, colours
// and texture coordinates are those the frame used.

#include "interfaces/ISprite.h"
#include "resources/SpriteBase.h"
#include "scene_interfaces/IWidget.h"

#include <IVideoDriver.h>

#include <cstdint>
#include <map>
#include <vector>

namespace VE::Bench {

class CPageQuads {
public:
    // The drawn widgets of the trees under the roots, in drawing order.
    void Gather(const std::vector<IWidget*>& roots) {
        for (IWidget* root : roots) Add(*root);
        m_material = CSpriteBase::GetSharedMaterial();
        m_material.MaterialType = irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL;
    }

    void Draw(irr::video::IVideoDriver* driver) {
        for (auto& [page, batch] : m_pages) {
            m_material.setTexture(0, page);
            driver->setMaterial(m_material);
            driver->draw2DVertexPrimitiveList(batch.vertices.data(), uint32_t(batch.vertices.size()),
                                              batch.indices.data(), uint32_t(batch.indices.size() / 3),
                                              irr::video::EVT_2TCOORDS, irr::scene::EPT_TRIANGLES,
                                              irr::video::EIT_16BIT);
        }
    }

    size_t PageCount() const { return m_pages.size(); }
    size_t QuadCount() const { return m_quads; }

private:
    struct TBatch {
        std::vector<irr::video::S3DVertex2TCoords> vertices;
        std::vector<uint16_t> indices;
    };

    void Add(IWidget& widget) {
        ISprite* sprite = widget.GetSprite();
        const CPolygon& polygon = widget.GetScreenPolygon();
        if (sprite && sprite->GetTexture() && widget.GetVisible() && widget.GetAlpha() > 2 &&
            !polygon.vertices.empty()) {
            TBatch& batch = m_pages[sprite->GetTexture()];
            const uint16_t base = uint16_t(batch.vertices.size());
            batch.vertices.insert(batch.vertices.end(), polygon.vertices.begin(), polygon.vertices.end());
            for (uint16_t index : polygon.indices) batch.indices.push_back(uint16_t(base + index));
            ++m_quads;
        }
        for (IWidget* child : widget.children) Add(*child);
    }

    std::map<irr::video::ITexture*, TBatch> m_pages;
    size_t m_quads = 0;
    irr::video::SMaterial m_material;
};

}  // namespace VE::Bench
