#include "resources/SharedTexture.h"

#include "interfaces/Services.h"
#include "engine_ext/TextureFactory.h"
#include "resources/ImageLoader.h"

#include <string>
#include <unordered_map>

namespace VE {

using namespace irr;
using namespace irr::video;

namespace {

// The textures in use by picture path; an entry whose texture went is replaced when asked.
std::unordered_map<std::string, std::weak_ptr<CSharedTexture>>& TexturesInUse() {
    static std::unordered_map<std::string, std::weak_ptr<CSharedTexture>> textures;
    return textures;
}

}  // namespace

std::shared_ptr<CSharedTexture> CSharedTexture::Get(const TPathTemplate& path) {
    IVideoDriver* driver = GetVideoDriver();
    if (!driver) return nullptr;
    std::weak_ptr<CSharedTexture>& slot = TexturesInUse()[path.GetString()];
    std::shared_ptr<CSharedTexture> shared = slot.lock();
    // A texture of an earlier device is not drawn by this one.
    if (shared && shared->m_driver == driver) return shared;
    IImage* image = _LoadImage(path);
    if (!image) return nullptr;
    ITexture* texture = CreateTextureFromImage(driver, path.GetString().c_str(), image);
    if (texture) {
        texture->grab();
        shared = std::make_shared<CSharedTexture>(path.GetString(), driver, texture, image->getDimension().Width,
                                                  image->getDimension().Height, ClassifyPictureAlpha(*image));
        slot = shared;
    }
    image->drop();
    return texture ? shared : nullptr;
}

CSharedTexture::CSharedTexture(std::string path, IVideoDriver* driver, ITexture* texture, uint32_t width,
                               uint32_t height, EPictureAlpha alpha)
    : m_path(std::move(path)), m_driver(driver), m_texture(texture), m_width(width), m_height(height), m_alpha(alpha) {}

CSharedTexture::~CSharedTexture() {
    // Out of the driver's list while this reference still keeps the texture alive.
    IApplication* application = GetApplication();
    if (m_driver == GetVideoDriver() && application && !application->GetQuitFlag()) m_driver->removeTexture(m_texture);
    m_texture->drop();
    auto& textures = TexturesInUse();
    const auto slot = textures.find(m_path);
    if (slot != textures.end() && slot->second.expired()) textures.erase(slot);
}

}  // namespace VE
