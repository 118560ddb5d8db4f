#include "scenery/WidgetKinds.h"

namespace VE {

// The widget kinds with their own classes (inventory, text, tooltip, task list, strategy
// guide) arrive with the gameplay; until then every name makes the plain widget.
CWidgetKinds& WidgetKinds() {
    static CWidgetKinds kinds(MakeWidget<CWidget>);
    return kinds;
}

std::shared_ptr<IWidget> MakeWidgetOfKind(IScene* scene, IWidget* parent, const std::string& subclass) {
    return WidgetKinds().Make(subclass, scene, parent, subclass);
}

}  // namespace VE
