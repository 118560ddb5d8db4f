#pragma once
// Inventory items: the run-time item over its model, and the tree of all items that the
// items files of the locations fill ("Item" elements nested in "Item" elements are parts).
//
// Ownership: every tree node owns its item; the tree owns its nodes.

#include "core/TreeStorage.h"
#include "core/Guid.h"
#include "generated/MItem.h"
#include "data/TextureStorage.h"

#include <vector2d.h>

#include <memory>

namespace VE {

class ISprite;

using TItemGuid = GuidT<GUID_INVENTORY_ITEM>;

class CInventoryItem : public Generated::MItem {
public:
    // Definitions of the item's pictures in the game database's stores: tex in the item
    // texture store, msg_tex and msg_sh_tex in the location texture store. Null when missing.
    TTextureInfoPtr GetTextureInfo() const;
    TTextureInfoPtr GetMessageTextureInfo() const;
    TTextureInfoPtr GetMessageShadowTextureInfo() const;

    // A new sprite of each picture (allocates, loads the picture); an empty pointer when the
    // definition is missing.
    std::shared_ptr<ISprite> GetTexture() const;
    std::shared_ptr<ISprite> GetMessageTexture() const;
    std::shared_ptr<ISprite> GetMessageShadowTexture() const;

    // rawsz of the definition; (0, 0) when there is none.
    irr::core::vector2df GetMessageTextureSize() const;
    irr::core::vector2df GetMessageShadowTextureSize() const;
    irr::core::vector2df GetMessageTexturePos() const { return msg_tex_xy; }
    irr::core::vector2df GetMessageShadowTexturePos() const { return msg_sh_tex_xy; }
};

using TItemNode = CTreeNode<TItemGuid, CInventoryItem>;

class CItemTreeStorage : public CTreeStorage<TItemGuid, CInventoryItem> {
public:
    // Appends one items file's items below the root (I/O). False when the file is missing or
    // an XXmlError stopped the reading; items read before the error stay.
    bool Load(const TPathTemplate& path) override;
};

}  // namespace VE
