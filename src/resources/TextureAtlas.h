#pragma once
// One atlas page: a 32-bit texture of the video driver with a rectangle-packing tree.
// Writes go to a copy of the page in main memory (the working image) and reach the texture
// once per open period, on FinalizeWriting. The texture is made from the page's first upload:
// made empty at construction, the driver would copy and upload a page of undefined pixels
// that the first upload overwrites.
//
// Ownership: the page owns its tree; a node owns the sprite placed in it. Destroying the
// page detaches those sprites (they report invalid and draw nothing) and takes its texture
// out of the driver.

#include <irrlicht.h>

#include <cstdint>
#include <memory>
#include <string>

namespace VE {

class CAtlasSprite;
class ISprite;

class CTextureAtlas {
public:
    struct Node_t {
        explicit Node_t(uint32_t border) : border(border) {}
        virtual ~Node_t();

        // The first free leaf that takes the request's size, splitting leaves on the way;
        // null when none does.
        Node_t* Insert(const irr::core::recti& request, uint32_t border);

        std::shared_ptr<Node_t> child1, child2;
        int32_t x = 0, y = 0, width = 0, height = 0;
        std::shared_ptr<ISprite> occupant;
        uint32_t border;
    };

    // Sizes round up to powers of two. No texture until the first FinalizeWriting.
    CTextureAtlas(const std::string& name, uint32_t width, uint32_t height, uint32_t tag);
    virtual ~CTextureAtlas();

    CTextureAtlas(const CTextureAtlas&) = delete;
    CTextureAtlas& operator=(const CTextureAtlas&) = delete;

    // Copies the texture into a new working image (allocates), unless already open.
    void OpenForWrite();
    // Uploads the working image (the first time by making the texture from it, which
    // allocates on the device) and frees it; nothing when not open.
    void FinalizeWriting();
    // Places the image with a repeated-edge border of 1 pixel; empty when it does not fit.
    std::shared_ptr<CAtlasSprite> Insert(irr::video::IImage* image);

    irr::video::ITexture* GetTexture() const { return m_texture; }
    irr::video::IImage* GetWorkingImage() const { return m_workingImage; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    const std::string& GetName() const { return m_name; }
    bool IsOpenForWrite() const { return m_openForWrite; }
    const Node_t& GetRoot() const { return m_root; }

private:
    void FillBorder(const Node_t& node);
    void MakeTexture(irr::video::IVideoDriver& driver);

    irr::video::ITexture* m_texture = nullptr;
    irr::video::IImage* m_workingImage = nullptr;
    std::string m_name;
    uint32_t m_tag;
    Node_t m_root{1};
    uint32_t m_width, m_height;
    bool m_openForWrite = false;
    bool m_textureMade = false;  // the first upload made the texture (or the driver refused it)
};

// A new page of at least the page size and the image's size, open for writing, holding the
// image at (0, 0); the packing tree is left alone.
std::unique_ptr<CTextureAtlas> CreatePageForImage(const std::string& name, irr::video::IImage* image,
                                                  const irr::core::dimension2d<uint32_t>& pageSize, uint32_t tag);

}  // namespace VE
