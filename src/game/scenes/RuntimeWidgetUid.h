#pragma once
// The uid of a widget that code makes at run time: ((n AND 0xFFFF) * 0x10001, the tick count
// in milliseconds, n, n), where each maker says what n counts.

#include "core/Guid.h"

#include <cstdint>

namespace VE {

namespace Internal {
class CWidgetTree;
}

// The low 32 bits of the millisecond tick count.
uint32_t RuntimeUidTick();

GuidT<GUID_WIDGET> RuntimeWidgetUid(uint32_t n, uint32_t tick = RuntimeUidTick());

// The uid for the first number from n upwards that the tree holds no widget under: n may
// repeat within a millisecond (a count that went down and up again), and a widget registered
// under a taken uid would replace the other one in the tree's index.
GuidT<GUID_WIDGET> FreeRuntimeWidgetUid(const Internal::CWidgetTree& tree, uint32_t n,
                                        uint32_t tick = RuntimeUidTick());

}  // namespace VE
