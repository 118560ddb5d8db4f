#include "resources/SpriteStandalone.h"

#include "app/Services.h"
#include "engine_ext/TextureFactory.h"
#include "resources/ImageLoader.h"

namespace VE {

using namespace irr;
using namespace irr::video;

namespace {

}  // namespace

CSpriteStandalone::CSpriteStandalone(const std::string&, const TPathTemplate& imagePath) {
    IImage* image = _LoadImage(imagePath);
    if (!image) return;
    TakeTexture(CreateTextureFromImage(GetVideoDriver(), imagePath.GetString().c_str(), image));
    if (m_texture) {
        m_textureWidth = image->getDimension().Width;
        m_textureHeight = image->getDimension().Height;
        SetSourceRect(0, 0, int32_t(m_textureWidth), int32_t(m_textureHeight));
        m_sourcePath = imagePath;
    }
    image->drop();
}

CSpriteStandalone::CSpriteStandalone(const std::string&, const std::string& textureName, uint32_t width,
                                     uint32_t height) {
    IVideoDriver* driver = GetVideoDriver();
    if (!driver) return;
    ITexture* texture = driver->findTexture(textureName.c_str());
    if (!texture) texture = driver->addTexture(core::dimension2d<u32>(width, height), textureName.c_str(), ECF_A8R8G8B8);
    TakeTexture(texture);
    if (m_texture) {
        m_textureWidth = m_texture->getSize().Width;
        m_textureHeight = m_texture->getSize().Height;
    }
}

CSpriteStandalone::CSpriteStandalone(const std::string&, CSpriteBase& other) {
    TakeTexture(other.GetTexture());
    if (m_texture) {
        m_textureWidth = m_texture->getSize().Width;
        m_textureHeight = m_texture->getSize().Height;
    }
    CopyRectsFrom(other);
}

CSpriteStandalone::~CSpriteStandalone() {
    if (!m_texture) return;
    // Out of the driver's list while this reference still keeps the texture alive.
    IVideoDriver* driver = GetVideoDriver();
    if (driver && !GetApplication()->GetQuitFlag()) driver->removeTexture(m_texture);
    m_texture->drop();
}

void CSpriteStandalone::SetSourceRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    SetRects(x, y, width, height, float(GetWidth()), float(GetHeight()));
}

void CSpriteStandalone::TakeTexture(ITexture* texture) {
    m_texture = texture;
    if (m_texture) m_texture->grab();
    SetMaterialTexture(m_texture);
}

}  // namespace VE
