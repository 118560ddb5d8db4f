#pragma once
// A scene's smaller pictures packed onto shared atlas pages, so that consecutive widgets of
// the scene draw from one texture (and, with one material, in one draw call). A picture
// the pages do not take exactly as its own texture would draw (mip-mapped, larger than
// kMaxPackedSide, of a format the pages do not copy, or defined with another size than the
// picture's) is left to a sprite with a texture of its own.
//
// Ownership: the scene owns it; its pages own the sprites they hand out (one per picture,
// shared by every widget showing it). When the scene goes, the pages go, and a sprite still
// held elsewhere draws nothing.

#include "core/Guid.h"
#include "resources/TextureAtlasSet.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace VE {

class CTextureInfo;
class ISprite;

class CScenePictures {
public:
    // The largest side of a packed picture.
    static constexpr int32_t kMaxPackedSide = 256;

    explicit CScenePictures(const std::string& sceneName);

    // The page sprite of the definition's picture, placed the first time (I/O, allocates);
    // empty when the picture is not packed.
    std::shared_ptr<ISprite> MakeSprite(const CTextureInfo& definition);

private:
    // A definition's answer, kept so that the widgets sharing a picture find it by its uid.
    struct TAnswer {
        const CTextureInfo* definition;
        std::shared_ptr<ISprite> sprite;
    };

    // The lookup and placing behind MakeSprite, for a definition the pages may take.
    std::shared_ptr<ISprite> PackPicture(const CTextureInfo& definition);

    CTextureAtlasSet m_pages;
    std::map<GuidT<GUID_TEXTURE>, TAnswer> m_answers;
    std::set<std::string> m_refused;  // pictures left to textures of their own
};

}  // namespace VE
