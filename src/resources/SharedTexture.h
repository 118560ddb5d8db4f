#pragma once
// One texture per picture path: every standalone sprite of a picture draws from the same
// texture, made when the first asks for it and taken out of the driver's list when the
// last lets it go (unless the application is shutting down).

#include "core/PathTemplate.h"
#include "resources/PictureAlpha.h"

#include <memory>
#include <string>

namespace irr::video {
class ITexture;
class IVideoDriver;
}  // namespace irr::video

namespace VE {

class CSharedTexture {
public:
    // The picture's texture: the one in use, else made now (loads the picture: I/O,
    // allocates). Null without a driver, a loadable picture or a texture made of it.
    static std::shared_ptr<CSharedTexture> Get(const TPathTemplate& path);

    CSharedTexture(std::string path, irr::video::IVideoDriver* driver, irr::video::ITexture* texture, uint32_t width,
                   uint32_t height, EPictureAlpha alpha);
    ~CSharedTexture();
    CSharedTexture(const CSharedTexture&) = delete;
    CSharedTexture& operator=(const CSharedTexture&) = delete;

    irr::video::ITexture* GetTexture() const { return m_texture; }
    // The picture's size (the texture may be larger).
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    EPictureAlpha GetPictureAlpha() const { return m_alpha; }

private:
    std::string m_path;
    irr::video::IVideoDriver* m_driver;
    irr::video::ITexture* m_texture;  // one reference held
    uint32_t m_width, m_height;
    EPictureAlpha m_alpha;
};

}  // namespace VE
