/*
 * Builds widget uids from a number and a tick, counting the number up past uids the tree already
 * holds.
 */
#include "game/scenes/RuntimeWidgetUid.h"

#include "platform/Clock.h"
#include "scenery/WidgetTree.h"

namespace VE {

uint32_t RuntimeUidTick() { return uint32_t(Platform::GetTickCount64Ms()); }

GuidT<GUID_WIDGET> RuntimeWidgetUid(uint32_t n, uint32_t tick) {
    // The low 16 bits of n fill both halves: 0x12345 gives 0x23452345, while the last two parts
    // keep n whole.
    return GuidT<GUID_WIDGET>((n & 0xFFFFu) * 0x10001u, tick, n, n);
}

GuidT<GUID_WIDGET> FreeRuntimeWidgetUid(const Internal::CWidgetTree& tree, uint32_t n, uint32_t tick) {
    const Internal::CWidgetTree::TIndex& index = tree.GetIndex();
    GuidT<GUID_WIDGET> uid = RuntimeWidgetUid(n, tick);
    while (index.count(uid)) uid = RuntimeWidgetUid(++n, tick);
    return uid;
}

}  // namespace VE
