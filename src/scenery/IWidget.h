#pragma once
// The widget interface over the widget model. Widgets are held by shared pointers; a widget
// knows its scene without owning it. An operation a widget class does not implement throws
// XAbstractMethodCall.

#include "core/AbstractMethodCall.h"
#include "generated/MWidget.h"

namespace VE {

class IScene;

class IWidget : public Generated::MWidget {
public:
    // The scene that owns the widget.
    virtual IScene* GetScene() const { throw XAbstractMethodCall(); }
    // The parent widget; none for a root.
    virtual IWidget* GetParent() const { throw XAbstractMethodCall(); }
    // Marks the transform of the widget and of its whole subtree for recomputation.
    virtual void InvalidateMatrix() { throw XAbstractMethodCall(); }

protected:
    IWidget() = default;
    IWidget(const IWidget&) = default;
    IWidget& operator=(const IWidget&) = default;
};

}  // namespace VE
