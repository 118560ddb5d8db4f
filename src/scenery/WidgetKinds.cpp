#include "scenery/WidgetKinds.h"

#include "scenery/TextWidget.h"

namespace VE {

// The engine's widget kinds with classes of their own; the game folder adds its kinds
// (AddGameKinds). Every other name makes the plain widget.
CWidgetKinds& WidgetKinds() {
    static CWidgetKinds kinds = [] {
        CWidgetKinds table(MakeWidget<CWidget>);
        table.Set("text", MakeWidget<CTextWidget>);
        table.Set("tooltip", MakeWidget<CTooltipWidget>);
        return table;
    }();
    return kinds;
}

std::shared_ptr<IWidget> MakeWidgetOfKind(IScene* scene, IWidget* parent, const std::string& subclass) {
    return WidgetKinds().Make(subclass, scene, parent, subclass);
}

}  // namespace VE
