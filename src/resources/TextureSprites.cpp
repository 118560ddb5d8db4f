/*
 * Finds a picture's definition by its path in one of two texture storages and has the database
 * make a sprite of it; the two public functions differ only in the storage they search.
 */
#include "resources/TextureSprites.h"

#include "app/IApplication.h"
#include "core/data/GameDatabase.h"
#include "resources/ISprite.h"

namespace VE {

namespace {

std::shared_ptr<ISprite> SpriteOf(const CGameDatabase& database, const CTextureStorageBase& storage,
                                  const TPathTemplate& path) {
    TTextureGuid uid;
    TTextureInfoPtr definition;
    // The second lookup needs the uid that the first fills in; either one failing gives a null
    // sprite.
    if (!storage.FindUidByPath(path.GetString(), uid) || !storage.TryGet(uid, definition)) return nullptr;
    return database.MakeSprite(definition);
}

}  // namespace

std::shared_ptr<ISprite> GetTextureSprite(const TPathTemplate& path) {
    CGameDatabase& database = GetApplication()->GetDatabase();
    return SpriteOf(database, database.textures, path);
}

std::shared_ptr<ISprite> GetItemTextureSprite(const TPathTemplate& path) {
    CGameDatabase& database = GetApplication()->GetDatabase();
    return SpriteOf(database, database.itemTextures, path);
}

}  // namespace VE
