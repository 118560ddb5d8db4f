#pragma once
// A scene's widgets: the ordered list of its root widgets (the drawing order; reversed, the
// order of the click search) and an index of every widget at any depth by uid.
//
// Ownership: the tree owns every widget it has registered, apart from the index, so that a
// widget whose uid another widget took over is still deleted exactly once. The root list
// and the widgets' child lists are links. A widget the tree releases (RemoveChild,
// DestroyWidget) is deleted unless a script still shares it.
//
// Main thread only.

#include "core/Guid.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace VE {

class IWidget;

namespace Internal {

class CWidgetTree {
public:
    using TRootList = std::vector<IWidget*>;
    using TIndex = std::map<GuidT<GUID_WIDGET>, IWidget*>;

    CWidgetTree() = default;
    ~CWidgetTree();
    CWidgetTree(const CWidgetTree&) = delete;
    CWidgetTree& operator=(const CWidgetTree&) = delete;

    // Indexes the widget under its uid of this moment, replacing the entry of another widget
    // with that uid (the last registered is found), and takes a share of it.
    void RegisterWidget(const std::shared_ptr<IWidget>& widget);
    // Erases the entry of the widget's uid when it names this widget; nothing otherwise.
    void UnregisterWidget(const IWidget& widget);
    // Drops the tree's share: the widget is deleted unless someone else holds it.
    void ReleaseWidget(const IWidget& widget);
    // Logarithmic; none for a uid no widget has.
    std::shared_ptr<IWidget> FindWidget(const GuidT<GUID_WIDGET>& uid) const;
    // Appends every widget of the start's subtree whose id equals the name (exact bytes), in
    // pre-order: parents before children, earlier siblings first.
    void CollectWidgetsById(IWidget* start, const std::string& name, std::vector<IWidget*>& list) const;
    // The same over every root in root-list order; the number found.
    size_t FindWidgetsByName(const std::string& name, std::vector<IWidget*>& list) const;
    // A child leaves through its parent's RemoveChild; a root in the root list is unlinked,
    // its subtree removed, its entry erased and it is released. A root not in the list is
    // left alone.
    void DestroyWidget(IWidget* widget);

    TRootList& GetRoots() { return m_roots; }
    const TRootList& GetRoots() const { return m_roots; }
    const TIndex& GetIndex() const { return m_index; }

private:
    TRootList m_roots;
    TIndex m_index;
    std::unordered_map<const IWidget*, std::shared_ptr<IWidget>> m_owned;
};

}  // namespace Internal
}  // namespace VE
