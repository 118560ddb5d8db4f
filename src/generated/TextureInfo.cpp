#include "generated/TextureInfo.h"

#include "core/LogWriter.h"
#include "resources/AtlasSprite.h"
#include "resources/SpriteStandalone.h"
#include "resources/TextureAtlasSet.h"

namespace VE {

std::shared_ptr<ISprite> CTextureInfo::CreateSprite() const {
    auto sprite = std::make_shared<CSpriteStandalone>("CreateStandalone_Spr", GetPath());
    sprite->SetSourceRect(0, 0, rawsz.Width, rawsz.Height);
    sprite->SetMaterialFlag(mip);
    return sprite;
}

std::shared_ptr<ISprite> CTextureInfo::CreateAtlasSprite(CTextureAtlasSet* atlases) const {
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
