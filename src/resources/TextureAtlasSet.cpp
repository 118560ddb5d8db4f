/*
 * Maps picture names to sprites spread over a growing list of pages. GetSprite loads a picture and
 * PlaceImage packs it; AddImage instead turns a picture into a page without making a sprite, and
 * the page is reached by its index. Placing leaves pages open, so FinalizeAll has to run before
 * the new pixels show.
 */
#include "resources/TextureAtlasSet.h"

#include "resources/AtlasSprite.h"
#include "resources/ImageLoader.h"
#include "resources/PictureAlpha.h"

namespace VE {

using namespace irr;

namespace {

// A negative size becomes 0 instead of a huge unsigned number, and the image's own size then
// decides the page's.
core::dimension2d<u32> PageSize(int32_t width, int32_t height) {
    return {u32(std::max(width, 0)), u32(std::max(height, 0))};
}

}  // namespace

CTextureAtlasSet::CTextureAtlasSet(const std::string& name, int32_t pageWidth, int32_t pageHeight, uint32_t tag)
    : m_pageWidth(pageWidth), m_pageHeight(pageHeight), m_tag(tag), m_name(name) {}

std::shared_ptr<CAtlasSprite> CTextureAtlasSet::GetSprite(const std::string& path) {
    auto found = m_sprites.find(path);
    if (found != m_sprites.end()) return found->second.lock();
    video::IImage* image = _LoadImage(path);
    if (!image) return nullptr;
    std::shared_ptr<CAtlasSprite> sprite = PlaceImage(path, image);
    image->drop();
    m_sprites[path] = sprite;
    return sprite;
}

std::shared_ptr<CAtlasSprite> CTextureAtlasSet::FindSprite(const std::string& name) const {
    const auto found = m_sprites.find(name);
    return found != m_sprites.end() ? found->second.lock() : nullptr;
}

std::shared_ptr<CAtlasSprite> CTextureAtlasSet::PlaceImage(const std::string& name, video::IImage* image) {
    auto found = m_sprites.find(name);
    // A name already in the map keeps its first result, and the new image is ignored.
    if (found != m_sprites.end()) return found->second.lock();
    std::shared_ptr<CAtlasSprite> sprite;
    for (const auto& page : m_pages)
        if ((sprite = page->Insert(image))) break;
    if (!sprite) sprite = m_pages[size_t(AddPage(image))]->Insert(image);
    if (sprite) sprite->SetPictureAlpha(ClassifyPictureAlpha(*image));
    m_sprites[name] = sprite;
    return sprite;
}

int32_t CTextureAtlasSet::AddPage(video::IImage* image) {
    // Taken before the page is added, the count equals the new page's index: the third page of a
    // set "ui" is "ui.2".
    const std::string pageName = m_name + "." + std::to_string(m_pages.size());
    m_pages.push_back(CreatePageForImage(pageName, image, PageSize(m_pageWidth, m_pageHeight), m_tag));
    return int32_t(m_pages.size() - 1);
}

int32_t CTextureAtlasSet::AddImage(const std::string& path) {
    video::IImage* image = _LoadImage(path);
    if (!image) return -1;
    m_pages.push_back(CreatePageForImage(m_name, image, PageSize(m_pageWidth, m_pageHeight), m_tag));
    image->drop();
    return int32_t(m_pages.size() - 1);
}

void CTextureAtlasSet::SetSpritePage(CAtlasSprite& sprite, int32_t index) {
    // The -1 of a failed AddImage may be passed in and leaves the sprite without a page.
    sprite.SetPage(index >= 0 && size_t(index) < m_pages.size() ? m_pages[size_t(index)].get() : nullptr);
}

void CTextureAtlasSet::FinalizeAll() {
    for (const auto& page : m_pages) page->FinalizeWriting();
}

void CTextureAtlasSet::Clear() {
    // Page indexes given out earlier are void after this.
    m_sprites.clear();
    m_pages.clear();
}

}  // namespace VE
