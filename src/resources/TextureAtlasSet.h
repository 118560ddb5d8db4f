#pragma once
// A set of atlas pages that hands out atlas sprites by image name, adds pages as needed and
// can take whole pictures as pages of their own.
//
// Ownership: the set owns its pages, the pages own their sprites; the name map holds weak
// pointers. Clear and the destructor release the pages, which detaches every sprite still
// held elsewhere.

#include "resources/TextureAtlas.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VE {

class CTextureAtlasSet {
public:
    CTextureAtlasSet(const std::string& name, int32_t pageWidth, int32_t pageHeight, uint32_t tag);
    virtual ~CTextureAtlasSet() = default;

    // The sprite of that name (case-sensitive), loading and placing the picture the first
    // time (I/O); empty when it does not load or fit, and remembered so.
    std::shared_ptr<CAtlasSprite> GetSprite(const std::string& path);
    // The sprite placed under that name, or empty; loads nothing.
    std::shared_ptr<CAtlasSprite> FindSprite(const std::string& name) const;
    // Places the image on the first page with room, or on a new page.
    std::shared_ptr<CAtlasSprite> PlaceImage(const std::string& name, irr::video::IImage* image);
    // A new page named set name + "." + index, sized for the image; its index.
    int32_t AddPage(irr::video::IImage* image);
    // The picture as a page of its own (I/O); its index, or -1 when it does not load.
    int32_t AddImage(const std::string& path);
    // Points the sprite at the page (not owning); an index outside leaves it without a page.
    void SetSpritePage(CAtlasSprite& sprite, int32_t index);
    // Uploads every page's pending writes.
    void FinalizeAll();
    void Clear();

    size_t GetPageCount() const { return m_pages.size(); }
    CTextureAtlas& GetPage(size_t index) { return *m_pages[index]; }

private:
    std::vector<std::shared_ptr<CTextureAtlas>> m_pages;
    std::map<std::string, std::weak_ptr<CAtlasSprite>> m_sprites;
    int32_t m_pageWidth, m_pageHeight;
    uint32_t m_tag;
    std::string m_name;
};

}  // namespace VE
