/*
 * Gives a sprite its texture from a picture's CSharedTexture, from the driver by name, or from
 * another sprite. A shared texture is kept alive through m_shared, while for the rest TakeTexture
 * takes a reference that the destructor drops. Where no texture is obtained, m_texture stays null
 * and the sprite reports size 0.
 */
#include "resources/SpriteStandalone.h"

#include "interfaces/Services.h"
#include "engine_ext/TextureFactory.h"
#include "resources/AtlasSprite.h"
#include "resources/SharedTexture.h"

namespace VE {

using namespace irr;
using namespace irr::video;

CSpriteStandalone::CSpriteStandalone(const std::string&, const TPathTemplate& imagePath)
    : m_shared(CSharedTexture::Get(imagePath)) {
    if (!m_shared) return;
    m_texture = m_shared->GetTexture();
    SetMaterialTexture(m_texture);
    m_textureWidth = m_shared->GetWidth();
    m_textureHeight = m_shared->GetHeight();
    m_pictureAlpha = m_shared->GetPictureAlpha();
    // Comes after the texture and size are set: SetSourceRect divides by GetWidth and GetHeight,
    // which are 0 while m_texture is null.
    SetSourceRect(0, 0, int32_t(m_textureWidth), int32_t(m_textureHeight));
    m_sourcePath = imagePath;
}

CSpriteStandalone::CSpriteStandalone(const std::string&) {}

CSpriteStandalone::CSpriteStandalone(const std::string&, const std::string& textureName, uint32_t width,
                                     uint32_t height) {
    IVideoDriver* driver = GetVideoDriver();
    if (!driver) return;
    ITexture* texture = driver->findTexture(textureName.c_str());
    if (!texture) texture = driver->addTexture(core::dimension2d<u32>(width, height), textureName.c_str(), ECF_A8R8G8B8);
    TakeTexture(texture);
    // The size is read back because a texture found by name may differ from the one asked for. The
    // source rectangle stays empty until SetSourceRect, so Draw covers no area before that.
    if (m_texture) {
        m_textureWidth = m_texture->getSize().Width;
        m_textureHeight = m_texture->getSize().Height;
    }
}

CSpriteStandalone::CSpriteStandalone(const std::string&, CSpriteBase& other) {
    if (auto* standalone = dynamic_cast<CSpriteStandalone*>(&other)) m_shared = standalone->m_shared;
    m_pageTexture = dynamic_cast<CAtlasSprite*>(&other) != nullptr;
    if (m_shared) {
        m_texture = m_shared->GetTexture();
        SetMaterialTexture(m_texture);
    } else {
        TakeTexture(other.GetTexture());
    }
    if (m_texture) {
        m_textureWidth = m_texture->getSize().Width;
        m_textureHeight = m_texture->getSize().Height;
    }
    CopyRectsFrom(other);
    SetPictureAlpha(other.GetPictureAlpha());
}

CSpriteStandalone::~CSpriteStandalone() {
    // A picture's texture is released through m_shared; dropping it here too would give back a
    // reference this sprite never took.
    if (!m_texture || m_shared) return;
    if (m_pageTexture) {
        m_texture->drop();
        return;
    }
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
