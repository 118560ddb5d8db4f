#pragma once
// A texture definition together with the folder its "textures.xml" lies in, so that its
// picture file can be found. Held by shared pointers in the texture storages. It makes the
// sprites that widgets draw.

#include "core/PathTemplate.h"
#include "generated/MTexture.h"

#include <memory>

namespace VE {

class CTextureAtlasSet;
class ISprite;

class CTextureInfo : public Generated::MTexture {
public:
    CTextureInfo() = default;
    explicit CTextureInfo(TPathTemplate folder) : m_folder(std::move(folder)) {}

    // The folder and the file joined by "/": the key of the path index and the picture's path.
    TPathTemplate GetPath() const { return m_folder.Join(file); }

    // Whether the picture file is in the folder. When it is not, the author is told, once for
    // the run, under the definition's textures.xml; nothing then loads it. I/O.
    bool CheckPictureFile() const;

    // A new sprite with a texture of its own showing rawsz pixels of the picture; without a
    // loadable picture it draws nothing. Loads the picture on every call (I/O, allocates).
    std::shared_ptr<ISprite> CreateSprite() const;
    // The set's sprite of the picture (placed on a page the first time), or none for no set
    // and for a picture the set cannot place, which is logged.
    std::shared_ptr<ISprite> CreateAtlasSprite(CTextureAtlasSet* atlases) const;

private:
    TPathTemplate m_folder;
};

}  // namespace VE
