#pragma once
// A sprite with a texture of its own, or the shared texture of its picture (CSharedTexture).
// It holds one reference on its own texture and, unless the application is shutting down,
// takes the texture out of the driver's list when it goes.

#include "resources/SpriteBase.h"

#include <memory>

namespace VE {

class CSharedTexture;

class CSpriteStandalone : public CSpriteBase {
public:
    // Draws from the picture's shared texture, loading the picture and making the texture
    // when no other sprite shows it (I/O, allocates); without a picture the sprite is
    // invalid. The label names the creator; it is not kept.
    CSpriteStandalone(const std::string& label, const TPathTemplate& imagePath);
    // A sprite without a picture: invalid, it draws nothing.
    explicit CSpriteStandalone(const std::string& label);
    // The driver's texture of that name, or a new 32-bit one of that size (allocates).
    CSpriteStandalone(const std::string& label, const std::string& textureName, uint32_t width, uint32_t height);
    // Shares the other sprite's texture and rectangles; blending, filter and mip maps are not copied.
    CSpriteStandalone(const std::string& label, CSpriteBase& other);
    ~CSpriteStandalone() override;

    CSpriteStandalone(const CSpriteStandalone&) = delete;
    CSpriteStandalone& operator=(const CSpriteStandalone&) = delete;

    irr::video::ITexture* GetTexture() override { return m_texture; }
    uint32_t GetWidth() override { return m_texture ? m_textureWidth : 0; }
    uint32_t GetHeight() override { return m_texture ? m_textureHeight : 0; }
    bool IsValid() override { return m_texture != nullptr; }
    void SetSourceRect(int32_t x, int32_t y, int32_t width, int32_t height) override;

private:
    void TakeTexture(irr::video::ITexture* texture);

    std::shared_ptr<CSharedTexture> m_shared;  // a picture's texture; m_texture is its texture
    irr::video::ITexture* m_texture = nullptr;
    bool m_pageTexture = false;  // an atlas page's: the page takes it out of the driver's list
    uint32_t m_textureWidth = 0, m_textureHeight = 0;
};

}  // namespace VE
