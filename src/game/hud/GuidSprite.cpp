/*
 * Turns a GUID text into a new sprite from the database's texture definition, or null without one.
 */
#include "game/hud/GuidSprite.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "core/SaidOnce.h"
#include "data/GameDatabase.h"

namespace VE {

std::shared_ptr<ISprite> MakeSpriteByGuid(const std::string& guidText, const char* what) {
    CGameDatabase* database = GetDatabase();
    TTextureInfoPtr definition;
    if (database && database->textures.TryGet(StringToGuid<GUID_TEXTURE>(guidText), definition))
        return database->MakeSprite(definition);
    // The key is the GUID alone, so a second caller with another description adds no line.
    if (SaidOnce().First("Texture not found: " + guidText))
        GetAppLog().EndLine() << "Texture not found: " << guidText << " (" << what << ")";
    return nullptr;
}

}  // namespace VE
