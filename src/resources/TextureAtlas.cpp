/*
 * Packs images into one page and carries their pixels from main memory to the driver's texture. An
 * insert opens the page, finds a leaf in the packing tree, writes the image into the working image
 * and leaves the page open, so several inserts share one upload. The new pixels show only after
 * FinalizeWriting. Where there is no working image, places are still given out but no pixels are
 * written.
 */
#include "resources/TextureAtlas.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "resources/AtlasSprite.h"

#include <algorithm>
#include <cstring>

namespace VE {

using namespace irr;
using namespace irr::video;

namespace {

// 600 gives 1024, 1024 stays and 0 gives 1. The bound at 2^31 ends the loop for larger values,
// since one more shift would make the power 0 and it would never catch up.
uint32_t NextPowerOfTwo(uint32_t value) {
    uint32_t power = 1;
    while (power < value && power < (1u << 31)) power <<= 1;
    return power;
}

}  // namespace

CTextureAtlas::Node_t::~Node_t() {
    if (auto* sprite = dynamic_cast<CAtlasSprite*>(occupant.get())) sprite->SetPage(nullptr);
}

// Splits a leaf until one matches the request exactly, at most twice, as each split fixes one
// dimension. On an empty 1024x1024 root a 64x32 request leaves 960 and 992 to spare, so the first
// split cuts a 1024x32 strip off the top; the second cuts 64x32 off that strip and leaves 960x32
// beside it.
CTextureAtlas::Node_t* CTextureAtlas::Node_t::Insert(const core::recti& request, uint32_t childBorder) {
    const int32_t rw = request.getWidth(), rh = request.getHeight();
    Node_t* node = this;
    while (true) {
        // The first child is searched by recursion, the second by going round the loop. A failed
        // search changes no node, because only a leaf big enough to succeed is split.
        if (node->child1 && node->child2) {
            if (Node_t* found = node->child1->Insert(request, childBorder)) return found;
            node = node->child2.get();
            continue;
        }
        if (node->occupant) return nullptr;
        if (node->width < rw || node->height < rh) return nullptr;
        if (node->width == rw && node->height == rh) return node;
        node->child1 = std::make_shared<Node_t>(childBorder);
        node->child2 = std::make_shared<Node_t>(childBorder);
        Node_t& a = *node->child1;
        Node_t& b = *node->child2;
        if (node->width - rw > node->height - rh) {
            a.x = node->x, a.y = node->y, a.width = rw, a.height = node->height;
            b.x = node->x + rw, b.y = node->y, b.width = node->width - rw, b.height = node->height;
        } else {
            a.x = node->x, a.y = node->y, a.width = node->width, a.height = rh;
            b.x = node->x, b.y = node->y + rh, b.width = node->width, b.height = node->height - rh;
        }
        node = node->child1.get();
    }
}

CTextureAtlas::CTextureAtlas(const std::string& name, uint32_t width, uint32_t height, uint32_t tag)
    : m_name(name), m_tag(tag), m_width(NextPowerOfTwo(width)), m_height(NextPowerOfTwo(height)) {
    m_root.width = int32_t(m_width);
    m_root.height = int32_t(m_height);
}

// The driver holds the texture, so it is removed there, while the working image is the page's own
// reference to drop. m_root is destroyed after this body, and its nodes detach their sprites then.
CTextureAtlas::~CTextureAtlas() {
    IVideoDriver* driver = GetVideoDriver();
    if (m_texture && driver) driver->removeTexture(m_texture);
    if (m_workingImage) m_workingImage->drop();
}

void CTextureAtlas::OpenForWrite() {
    if (m_openForWrite) return;
    if (m_workingImage) m_workingImage->drop();
    m_workingImage = nullptr;
    IVideoDriver* driver = GetVideoDriver();
    // The null driver draws nothing and makes textures of no pixels: no copy to write to.
    if (driver && driver->getDriverType() == EDT_NULL) driver = nullptr;
    // A page never uploaded starts transparent; afterwards the copy starts from its texture.
    if (driver && !m_textureMade) {
        m_workingImage = driver->createImage(ECF_A8R8G8B8, core::dimension2d<u32>(m_width, m_height));
        m_workingImage->fill(SColor(0));
    } else if (driver && m_texture) {
        // Reads the earlier uploads back, so new inserts add to them. After a texture the driver
        // refused, neither branch applies and the page goes on without a copy.
        m_workingImage = driver->createImage(m_texture, core::vector2di(0, 0), m_texture->getSize());
    }
    // Inserts write 32-bit pixels anywhere on the page: a copy that is smaller (a driver that
    // made a smaller texture) or of another format is not written to.
    if (m_workingImage && (m_workingImage->getBytesPerPixel() != 4 || m_workingImage->getDimension().Width < m_width ||
                           m_workingImage->getDimension().Height < m_height)) {
        m_workingImage->drop();
        m_workingImage = nullptr;
    }
    GetAppLog() << "TEX-DEBUG: Atlas.OpenForWrite " << m_name;
    m_openForWrite = true;
}

void CTextureAtlas::MakeTexture(IVideoDriver& driver) {
    // Sprites of a page draw its first level only: no mip maps to make on every upload.
    const bool mipMaps = driver.getTextureCreationFlag(ETCF_CREATE_MIP_MAPS);
    driver.setTextureCreationFlag(ETCF_CREATE_MIP_MAPS, false);
    m_texture = driver.addTexture(m_name.c_str(), m_workingImage);
    driver.setTextureCreationFlag(ETCF_CREATE_MIP_MAPS, mipMaps);
    m_textureMade = true;
}

void CTextureAtlas::FinalizeWriting() {
    // Uploads the whole page to the device: the first time by making the texture from it.
    if (!m_openForWrite) return;
    GetAppLog() << "TEX-DEBUG: Atlas.FinalizeWriting " << m_name;
    IVideoDriver* driver = GetVideoDriver();
    if (m_workingImage && driver && !m_textureMade) {
        MakeTexture(*driver);
    } else if (m_workingImage && m_texture) {
        const u8* source = static_cast<const u8*>(m_workingImage->lock());
        u8* target = static_cast<u8*>(m_texture->lock(ETLM_WRITE_ONLY, 0));
        if (source && target) {
            const core::dimension2d<u32> size = m_workingImage->getDimension();
            const u32 rows = std::min(size.Height, m_texture->getSize().Height);
            // The two pitches may differ, so rows are copied one by one, each cut to the shorter
            // length: 1024 pixels are 4096 bytes, or 2048 if that is the texture's pitch.
            const u32 rowBytes = std::min(size.Width * m_workingImage->getBytesPerPixel(), m_texture->getPitch());
            for (u32 row = 0; row < rows; ++row)
                std::memcpy(target + row * m_texture->getPitch(), source + row * m_workingImage->getPitch(), rowBytes);
        }
        if (target) m_texture->unlock();
        m_workingImage->unlock();
    }
    if (m_workingImage) m_workingImage->drop();
    m_workingImage = nullptr;
    m_openForWrite = false;
}

std::shared_ptr<CAtlasSprite> CTextureAtlas::Insert(IImage* image) {
    OpenForWrite();
    const core::dimension2d<u32> size = image->getDimension();
    // Two pixels more each way leave one border pixel on every side: a 62x30 image asks for 64x32
    // and is copied one pixel right of and below the node's corner.
    Node_t* node = m_root.Insert(core::recti(0, 0, int32_t(size.Width + 2), int32_t(size.Height + 2)), 1);
    if (!node) return nullptr;
    const int32_t b = int32_t(node->border);
    if (m_workingImage) {
        image->copyTo(m_workingImage, core::vector2di(node->x + b, node->y + b));
        if (b > 0) FillBorder(*node);
    }
    auto sprite = std::make_shared<CAtlasSprite>(this, node->x, node->y, node->width, node->height, node->border, m_tag);
    // Marks the leaf as taken; without an occupant the next request of this size would get the
    // same place.
    node->occupant = sprite;
    return sprite;
}

void CTextureAtlas::FillBorder(const Node_t& node) {
    // Repeats the image's edge pixels into the border, rows first, so corners repeat the
    // image's corner pixels; everything stays inside the node's rectangle.
    const u32 pitch = m_workingImage->getPitch();
    const int32_t b = int32_t(node.border);
    u8* pixels = static_cast<u8*>(m_workingImage->lock());
    auto pixel = [&](int32_t x, int32_t y) { return pixels + u32(y) * pitch + u32(x) * 4; };
    const size_t rowBytes = size_t(node.width) * 4;
    // For a 64x32 node at (0, 0) with border 1, row 0 repeats row 1 and row 31 repeats row 30;
    // then column 0 repeats column 1 and column 63 repeats column 62.
    for (int32_t i = 0; i < b; ++i) {
        std::memcpy(pixel(node.x, node.y + i), pixel(node.x, node.y + b), rowBytes);
        std::memcpy(pixel(node.x, node.y + node.height - 1 - i), pixel(node.x, node.y + node.height - b - 1), rowBytes);
    }
    for (int32_t i = 0; i < b; ++i) {
        for (int32_t row = node.y; row < node.y + node.height; ++row) {
            std::memcpy(pixel(node.x + i, row), pixel(node.x + b, row), 4);
            std::memcpy(pixel(node.x + node.width - 1 - i, row), pixel(node.x + node.width - b - 1, row), 4);
        }
    }
    m_workingImage->unlock();
}

std::unique_ptr<CTextureAtlas> CreatePageForImage(const std::string& name, IImage* image,
                                                  const core::dimension2d<uint32_t>& pageSize, uint32_t tag) {
    const core::dimension2d<u32> size = image->getDimension();
    // The larger size counts on each axis by itself: an 800x300 image with 512x512 pages asks for
    // 800x512, which the constructor rounds up to 1024x512.
    auto page = std::make_unique<CTextureAtlas>(name, std::max(pageSize.Width, size.Width),
                                                std::max(pageSize.Height, size.Height), tag);
    page->OpenForWrite();
    if (page->GetWorkingImage()) image->copyTo(page->GetWorkingImage(), core::vector2di(0, 0));
    return page;
}

}  // namespace VE
