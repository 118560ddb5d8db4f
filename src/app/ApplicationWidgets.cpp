#include "app/Application.h"
#include "scenery/IWidget.h"
#include "scenery/WidgetKinds.h"

namespace VE {

std::shared_ptr<IWidget> CApplication::CreateWidget(IScene* scene, IWidget* parent, const std::string& subclass) {
    return MakeWidgetOfKind(scene, parent, subclass);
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
