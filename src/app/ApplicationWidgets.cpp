#include "app/Application.h"
#include "scenery/IWidget.h"
#include "scenery/TextWidget.h"
#include "scenery/Widget.h"

namespace VE {

// The widget kinds with their own classes; the others (inventory, task list, strategy guide)
// arrive with the gameplay. Every other subclass name makes the plain widget.
std::shared_ptr<IWidget> CApplication::CreateWidget(IScene* scene, IWidget* parent, const std::string& subclass) {
    if (subclass == "text") return MakeWidget<CTextWidget>(scene, parent, subclass);
    if (subclass == "tooltip") return MakeWidget<CTooltipWidget>(scene, parent, subclass);
    return MakeWidget(scene, parent, subclass);
}

void CApplication::SetHoverWidget(const IWidget& widget) { m_hover.Assign(&widget); }

void CApplication::RenderAfterUi(const IWidget& widget) { m_afterUiQueue.push_back(TWidgetRef().Assign(&widget)); }

// Per frame; a queued widget that is gone by now is skipped.
void CApplication::RenderAfterUiQueue() {
    for (const TWidgetRef& queued : m_afterUiQueue)
        if (const std::shared_ptr<IWidget> widget = queued.Resolve()) widget->Render(0);
    m_afterUiQueue.clear();
}

// Keeps the streams fed while a long loading step holds up the main loop.
void CApplication::UpdateSound() { m_soundEngine.Update(); }

}  // namespace VE
