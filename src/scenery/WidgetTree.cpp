/*
 * Keeps a scene's widgets reachable by uid, by name and by root order, while a separate map holds
 * the shares that keep them alive. The index and the root list are plain pointers, so an entry
 * must leave them before its widget's share is dropped. Name searches walk down from the roots and
 * never consult the index.
 */
#include "scenery/WidgetTree.h"

#include "scene_interfaces/IWidget.h"

#include <algorithm>

namespace VE::Internal {

CWidgetTree::~CWidgetTree() {
    m_roots.clear();
    // The indexed widgets go in uid order, then those whose uid another widget took over.
    for (const auto& [uid, widget] : m_index) m_owned.erase(widget);
    m_index.clear();
    m_owned.clear();
}

void CWidgetTree::RegisterWidget(const std::shared_ptr<IWidget>& widget) {
    if (!widget) return;
    m_index[widget->uid] = widget.get();
    // A widget registered twice keeps its first share, as emplace leaves an existing entry alone.
    m_owned.emplace(widget.get(), widget);
}

void CWidgetTree::UnregisterWidget(const IWidget& widget) {
    const auto found = m_index.find(widget.uid);
    // The entry may by now name another widget that registered later under the same uid, and that
    // one must stay findable.
    if (found != m_index.end() && found->second == &widget) m_index.erase(found);
}

void CWidgetTree::ReleaseWidget(const IWidget& widget) {
    const auto found = m_owned.find(&widget);
    if (found == m_owned.end()) return;
    // Moved out first: the widget's destructor must not run inside the map's erase.
    const std::shared_ptr<IWidget> last = std::move(found->second);
    m_owned.erase(found);
}

std::shared_ptr<IWidget> CWidgetTree::FindWidget(const GuidT<GUID_WIDGET>& uid) const {
    const auto found = m_index.find(uid);
    return found == m_index.end() ? nullptr : found->second->shared_from_this();
}

void CWidgetTree::CollectWidgetsById(IWidget* start, const std::string& name, std::vector<IWidget*>& list) const {
    if (!start) return;
    if (start->id == name) list.push_back(start);
    for (IWidget* child : start->children) CollectWidgetsById(child, name, list);
}

size_t CWidgetTree::FindWidgetsByName(const std::string& name, std::vector<IWidget*>& list) const {
    const size_t before = list.size();
    for (IWidget* root : m_roots) CollectWidgetsById(root, name, list);
    return list.size() - before;
}

void CWidgetTree::DestroyWidget(IWidget* widget) {
    if (!widget) return;
    if (IWidget* parent = widget->GetParent()) {
        parent->RemoveChild(widget);
        return;
    }
    const auto found = std::find(m_roots.begin(), m_roots.end(), widget);
    if (found == m_roots.end()) return;
    m_roots.erase(found);
    widget->RemoveAllChildren();
    UnregisterWidget(*widget);
    // Comes last: this may delete the widget, and the steps above still use it.
    ReleaseWidget(*widget);
}

}  // namespace VE::Internal
