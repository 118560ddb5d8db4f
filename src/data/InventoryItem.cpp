/*
 * Resolves an item's texture ids to definitions, sizes and new sprites through the game database,
 * and fills the item tree from items files. The picture getters share two steps: FindDefinition
 * looks the id up in the right store, then MakeSprite or RawSize uses the result, and both accept
 * a null definition. Loading turns nested elements into nested tree nodes.
 */
#include "data/InventoryItem.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "data/DataFolders.h"
#include "data/GameDatabase.h"
#include "interfaces/IResourcePack.h"
#include "xml/XmlError.h"
#include "xml/XmlReader.h"
#include "xml/XmlRecordLoader.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace VE {

namespace {

// Takes a function that picks the store instead of the store itself, so the database is touched
// only once it is known to exist.
TTextureInfoPtr FindDefinition(CTextureStorageBase& (*storage)(CGameDatabase&), const TTextureGuid& uid) {
    TTextureInfoPtr definition;
    if (CGameDatabase* database = GetDatabase()) storage(*database).TryGet(uid, definition);
    return definition;
}

// Both pickers return the common base type, which lets FindDefinition serve either store.
CTextureStorageBase& ItemTextures(CGameDatabase& database) { return database.itemTextures; }
CTextureStorageBase& LocationTextures(CGameDatabase& database) { return database.textures; }

irr::core::vector2df RawSize(const TTextureInfoPtr& definition) {
    if (!definition) return {0, 0};
    return {float(definition->rawsz.Width), float(definition->rawsz.Height)};
}

// Pre-order, each item's parts before its next sibling, with a work stack instead of
// recursion so that a deeply nested file cannot exhaust the call stack.
void AddItems(pugi::xml_node element, TItemNode& root) {
    std::vector<std::pair<pugi::xml_node, TItemNode*>> work;
    const auto pushChildren = [&work](pugi::xml_node parent, TItemNode* node) {
        const size_t first = work.size();
        for (pugi::xml_node child : parent.children("Item")) work.emplace_back(child, node);
        // The stack is popped from the back, so new children are reversed to come out in file
        // order; entries already waiting below keep theirs. With A (part A1) followed by B, the
        // stack goes from B, A to B, A1, and the items are added as A, A1, B.
        std::reverse(work.begin() + std::ptrdiff_t(first), work.end());
    };
    pushChildren(element, &root);
    while (!work.empty()) {
        // Copied out before the pop, because pushChildren may reallocate the vector.
        auto [child, parent] = work.back();
        work.pop_back();
        auto item = std::make_unique<CInventoryItem>();
        // Loaded while the unique_ptr still owns it, so an exception here frees the item and no
        // half-read one enters the tree.
        item->Load(child);
        // The tree takes ownership, and the new node becomes the parent of this element's own
        // parts.
        pushChildren(child, parent->AppendChild(item.release()));
    }
}

}  // namespace

TTextureInfoPtr CInventoryItem::GetTextureInfo() const { return FindDefinition(ItemTextures, tex); }
TTextureInfoPtr CInventoryItem::GetMessageTextureInfo() const { return FindDefinition(LocationTextures, msg_tex); }
TTextureInfoPtr CInventoryItem::GetMessageShadowTextureInfo() const {
    return FindDefinition(LocationTextures, msg_sh_tex);
}

namespace {

std::shared_ptr<ISprite> MakeSprite(const TTextureInfoPtr& definition) {
    CGameDatabase* database = GetDatabase();
    return database ? database->MakeSprite(definition) : nullptr;
}

}  // namespace

std::shared_ptr<ISprite> CInventoryItem::GetTexture() const { return MakeSprite(GetTextureInfo()); }
std::shared_ptr<ISprite> CInventoryItem::GetMessageTexture() const { return MakeSprite(GetMessageTextureInfo()); }
std::shared_ptr<ISprite> CInventoryItem::GetMessageShadowTexture() const {
    return MakeSprite(GetMessageShadowTextureInfo());
}

irr::core::vector2df CInventoryItem::GetMessageTextureSize() const { return RawSize(GetMessageTextureInfo()); }
irr::core::vector2df CInventoryItem::GetMessageShadowTextureSize() const {
    return RawSize(GetMessageShadowTextureInfo());
}

bool CItemTreeStorage::Load(const TPathTemplate& path) {
    GetAppLog() << "Loading Items: " << path.GetString();
    IResourcePack* pack = GetResourcePack();
    if (!pack || !pack->FileExists(path)) {
        GetAppLog() << "Items resource not found";
        return false;
    }
    try {
        // Only XXmlError is turned into a false result; any other exception passes on to the
        // caller.
        CXmlReader reader(path, "Items");
        AddItems(reader.GetRoot(), GetRoot());
    } catch (const XXmlError& error) {
        GetAppLog() << "Items loading error:\n" << error.what();
        return false;
    }
    return true;
}

}  // namespace VE
