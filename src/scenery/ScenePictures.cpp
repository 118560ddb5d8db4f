#include "scenery/ScenePictures.h"

#include "interfaces/Services.h"
#include "generated/TextureInfo.h"
#include "resources/AtlasSprite.h"
#include "resources/ImageLoader.h"

namespace VE {

using namespace irr;
using namespace irr::video;

namespace {

// Room for several pictures of the largest packed side and their borders.
constexpr int32_t kPageSide = 1024;

// The formats a page's copy converts exactly to its 32-bit pixels.
bool CopiedExactly(ECOLOR_FORMAT format) {
    return format == ECF_A8R8G8B8 || format == ECF_R8G8B8 || format == ECF_A1R5G5B5 || format == ECF_R5G6B5;
}

}  // namespace

CScenePictures::CScenePictures(const std::string& sceneName) : m_pages("$SCENE:" + sceneName, kPageSide, kPageSide, 0) {}

std::shared_ptr<ISprite> CScenePictures::MakeSprite(const CTextureInfo& definition) {
    const int32_t width = definition.rawsz.Width, height = definition.rawsz.Height;
    // Without a driver there are no pages to draw from: the sprite of its own is empty too.
    if (!GetVideoDriver() || definition.mip || width <= 0 || height <= 0 || width > kMaxPackedSide || height > kMaxPackedSide)
        return nullptr;
    const auto found = m_answers.find(definition.uid);
    if (found != m_answers.end() && found->second.definition == &definition) return found->second.sprite;
    std::shared_ptr<ISprite> sprite = PackPicture(definition);
    m_answers[definition.uid] = {&definition, sprite};
    return sprite;
}

std::shared_ptr<ISprite> CScenePictures::PackPicture(const CTextureInfo& definition) {
    const int32_t width = definition.rawsz.Width, height = definition.rawsz.Height;
    const TPathTemplate path = definition.GetPath();
    const std::string& name = path.GetString();
    std::shared_ptr<CAtlasSprite> sprite = m_pages.FindSprite(name);
    if (!sprite) {
        if (m_refused.count(name)) return nullptr;
        // A missing picture is the definition's to tell, once; the loader would tell it at
        // every try, here and again for the sprite of its own.
        if (!definition.CheckPictureFile()) {
            m_refused.insert(name);
            return nullptr;
        }
        IImage* image = _LoadImage(path);
        if (!image) return nullptr;
        const core::dimension2d<u32> size = image->getDimension();
        if (CopiedExactly(image->getColorFormat()) && size.Width <= u32(kMaxPackedSide) &&
            size.Height <= u32(kMaxPackedSide))
            sprite = m_pages.PlaceImage(name, image);
        image->drop();
        if (!sprite) {
            m_refused.insert(name);
            return nullptr;
        }
        sprite->SetSourcePath(path);
    }
    // A definition showing part of its picture, or more than it, keeps a texture of its own.
    if (sprite->GetWidth() != uint32_t(width) || sprite->GetHeight() != uint32_t(height)) return nullptr;
    return sprite;
}

}  // namespace VE
