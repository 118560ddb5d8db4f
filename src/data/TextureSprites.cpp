/*
 * Turns a picture path into a sprite in three steps: path to uid through the storage's index, uid
 * to definition, definition to sprite by the database. Both public functions share this path and
 * differ only in the storage they pick.
 */
#include "data/TextureSprites.h"

#include "interfaces/Services.h"
#include "data/GameDatabase.h"
#include "interfaces/ISprite.h"

namespace VE {

namespace {

// The storage is chosen by a plain function pointer, so the callers' lambdas must capture nothing.
// The choice is made only after the database is known to exist.
std::shared_ptr<ISprite> SpriteOf(const CTextureStorageBase& (*storage)(const CGameDatabase&),
                                  const TPathTemplate& path) {
    const CGameDatabase* database = GetDatabase();
    if (!database) return nullptr;
    TTextureGuid uid;
    TTextureInfoPtr definition;
    if (!storage(*database).FindUidByPath(path.GetString(), uid) || !storage(*database).TryGet(uid, definition))
        return nullptr;
    return database->MakeSprite(definition);
}

}  // namespace

std::shared_ptr<ISprite> GetTextureSprite(const TPathTemplate& path) {
    return SpriteOf([](const CGameDatabase& database) -> const CTextureStorageBase& { return database.textures; }, path);
}

std::shared_ptr<ISprite> GetItemTextureSprite(const TPathTemplate& path) {
    return SpriteOf([](const CGameDatabase& database) -> const CTextureStorageBase& { return database.itemTextures; },
                    path);
}

}  // namespace VE
