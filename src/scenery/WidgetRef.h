#pragma once
// A widget remembered by scene layer and uid rather than by pointer, so that holding it keeps
// nothing alive; it is resolved afresh through the application whenever it is needed.

#include "interfaces/SceneLayer.h"
#include "core/Guid.h"

#include <cstdint>
#include <memory>

namespace VE {

class IWidget;

struct TWidgetRef {
    int32_t layer = kSceneLayerCount;  // an EApplicationSceneLayer; kSceneLayerCount is none
    GuidT<GUID_WIDGET> widget;

    void Reset();
    // Refers to the widget on its scene's layer; none resets.
    TWidgetRef& Assign(const IWidget* target);
    // The widget, or none when the layer holds no scene, the scene has no widget tree or the
    // tree lacks the uid.
    std::shared_ptr<IWidget> Resolve() const;

    bool operator==(const TWidgetRef& other) const;
    bool operator!=(const TWidgetRef& other) const { return !(*this == other); }
};

}  // namespace VE
