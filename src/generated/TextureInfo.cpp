/*
 * Makes sprites for a texture definition in one of two ways: with a picture of its own, or from an
 * atlas set. Both find the picture through GetPath; only the standalone way checks first that the
 * file exists.
 */
#include "generated/TextureInfo.h"

#include "core/AuthorNotices.h"
#include "core/LogWriter.h"
#include "resources/AtlasSprite.h"
#include "resources/ImageLoader.h"
#include "resources/SpriteStandalone.h"
#include "resources/TextureAtlasSet.h"

namespace VE {

bool CTextureInfo::CheckPictureFile() const {
    if (PictureFileExists(GetPath())) return true;
    const std::string name = GuidToString(uid);
    SayAuthorMistakeOnce("picture file", m_folder.Join("textures.xml").GetString(), name,
                         "Texture " + name + " file \"" + file + "\" names no picture file: it draws nothing");
    return false;
}

std::shared_ptr<ISprite> CTextureInfo::CreateSprite() const {
    // A missing picture is told once here rather than by the image loader at every load.
    auto sprite = CheckPictureFile() ? std::make_shared<CSpriteStandalone>("CreateStandalone_Spr", GetPath())
                                     : std::make_shared<CSpriteStandalone>("CreateStandalone_Spr");
    // The rectangle comes from rawsz, not from resize or the loaded picture; with rawsz at (0, 0)
    // it is empty.
    sprite->SetSourceRect(0, 0, rawsz.Width, rawsz.Height);
    sprite->SetMaterialFlag(mip);
    return sprite;
}

std::shared_ptr<ISprite> CTextureInfo::CreateAtlasSprite(CTextureAtlasSet* atlases) const {
    // No set gives null quietly, a set without a sprite for the path gives null with a log entry;
    // callers have to handle both.
    if (!atlases) return nullptr;
    const TPathTemplate path = GetPath();
    std::shared_ptr<CAtlasSprite> sprite = atlases->GetSprite(path.GetString());
    if (!sprite) {
        GetAppLog() << "Can't create sprite " << path.GetString();
        return nullptr;
    }
    sprite->SetSourcePath(path);
    return sprite;
}

}  // namespace VE
