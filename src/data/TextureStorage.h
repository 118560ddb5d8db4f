#pragma once
// Texture definitions by uid, read all at once at database load: the scenes' ones from each
// scene folder's "tex/textures.xml", the inventory items' ones from each location's
// "items/tex/textures.xml". A path index (lower-cased full picture path -> uid), written by
// Set only, lets sprite lookups find a definition by path.

#include "core/FlatStorage.h"
#include "core/Guid.h"
#include "generated/TextureInfo.h"

#include <map>
#include <memory>
#include <string>

namespace VE {

using TTextureGuid = GuidT<GUID_TEXTURE>;
using TTextureInfoPtr = std::shared_ptr<CTextureInfo>;

class CTextureStorageBase : public CFlatStorage<TTextureGuid, TTextureInfoPtr> {
public:
    using TPathIndex = std::map<std::string, TTextureGuid>;

    // Stores the definition, then points the index entry of its lower-cased path at the uid.
    void Set(const TTextureGuid& uid, const TTextureInfoPtr& definition) override;
    // A fresh definition with an empty folder.
    TTextureInfoPtr CreateValue() override { return std::make_shared<CTextureInfo>(); }

    // Lower-cases the path itself. One map lookup; allocates nothing once warm.
    bool FindUidByPath(const std::string& path, TTextureGuid& uid) const;
    const TPathIndex& GetPathIndex() const { return m_pathIndex; }

protected:
    // Reads every "Texture" of one file into the storage. An XXmlError ends that file only:
    // the definitions before it stay, and it is logged as "<identification> load error:\n<message>",
    // the identification being the file's path under "data/locations". I/O.
    void LoadTextureFile(const TPathTemplate& folder, const std::string& rootName, const std::string& identification);

private:
    TPathIndex m_pathIndex;
};

class CTextureStorage : public CTextureStorageBase {
public:
    // Every scene's definitions; the path is not used. A file that fails loses only the rest of
    // itself, logged: every other file is read all the same. True: the game starts with what was
    // read.
    bool Load(const TPathTemplate& path) override;
};

class CItemTextureStorage : public CTextureStorageBase {
public:
    // Every location's item definitions, a failing file as in CTextureStorage::Load. True.
    bool Load(const TPathTemplate& path) override;
    // The first definition, in uid order, whose full path text equals the path exactly;
    // compares every definition (lookups by path go through the index instead).
    virtual TTextureInfoPtr FindByPath(const TPathTemplate& path) const;
};

}  // namespace VE
