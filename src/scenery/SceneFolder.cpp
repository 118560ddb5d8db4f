/*
 * Fills a scene from its resource folder: the scene record first, then the widget tree, then the
 * rules that act on those widgets, and last the particles. LoadSceneFolder sets this order and
 * gives up when the record or the widgets fail, while the rules and the particles have no say in
 * its result. XML errors of the first two steps are logged inside the step that met them and reach
 * the caller as a plain false.
 */
#include "interfaces/IApplication.h"
#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "generated/AttributeCodec.h"
#include "interfaces/IResourcePack.h"
#include "scenery/BaseScene.h"

#include "interfaces/ISavedGame.h"
#include "scenery/CursorNames.h"
#include "scene_interfaces/IWidget.h"
#include "scenery/WidgetKinds.h"
#include "scenery/animator/AnimatorFactory.h"
#include "xml/XmlRecordLoader.h"

namespace VE {

namespace {

// Below this fade level the picture counts as clear: a new bottom scene needs no fade-in.
constexpr float kFadeInThreshold = 0.1f;

// The rules of one record file, appended in file order.
template <class TRule>
void LoadRuleFile(std::vector<std::shared_ptr<TRule>>& rules, const TPathTemplate& path, const char* fileName,
                  const char* recordName) {
    LoadSceneRecordFile(
        path, fileName, recordName,
        [&](pugi::xml_node record) {
            auto rule = std::make_shared<TRule>();
            rule->Load(record);
            rules.push_back(std::move(rule));
        },
        [&] { return rules.size(); });
}

}  // namespace

// Once, from the constructor. I/O.
bool CBaseScene::LoadSceneFolder(const std::string& name) {
    const TPathTemplate folder = TPathTemplate("data/locations").Join(name);
    IResourcePack* pack = GetResourcePack();
    if (!pack || !pack->FolderExists(folder)) {
        Log() << "Resource not found: " << folder.GetString();
        return false;
    }
    // The order matters: LoadRules walks the root widgets that LoadWidgets made. A failure here
    // returns before m_visited and OnSceneVisited, so a scene that did not load is not recorded as
    // visited.
    if (!LoadSceneInfo(folder) || !LoadWidgets(folder)) return false;
    LoadRules();
    m_visited = true;
    if (ISavedGame* game = GetSavedGame()) game->OnSceneVisited(uid);
    // A fade-in starts only for a scene on the SCENE layer, and only above the threshold: a fade
    // level of 0.5 starts one, a level of 0.05 does not.
    if (m_layer == int32_t(EApplicationSceneLayer::SCENE) && m_application &&
        m_application->GetFadeLevel() > kFadeInThreshold)
        m_application->StartFadeIn();
    LoadParticles();
    return true;
}

bool CBaseScene::LoadSceneInfo(const TPathTemplate& folder) {
    Log() << "--- Load scene info";
    // Tells a document without a usable root from an XML error. The error is logged by the handler
    // below, so the message after the step is kept for the case where reading went through but
    // gave no root.
    bool hasRoot = false;
    const bool read = RunXmlLoadStep(
        [&] {
            CXmlReader reader(folder.AppendSuffix("/scene.xml"), "Scene");
            hasRoot = bool(reader.GetRoot());
            if (hasRoot) Load(reader.GetRoot());
        },
        [&](const XXmlError& error) { Log().BeginError() << "Scene:Info loading error:\n" << error.what(); });
    if (read && !hasRoot) Log().BeginError() << "Scene:Info loading error. No file, bad file or empty file.\n";
    return read && hasRoot;
}

bool CBaseScene::LoadWidgets(const TPathTemplate& folder) {
    Log() << "--- Load widgets";
    return RunXmlLoadStep(
        [&] {
            CXmlReader reader(folder.AppendSuffix("/widgets.xml"), "Scene");
            for (pugi::xml_node element : reader.GetRoot().children("Widget")) {
                // An element whose subclass yields no widget is skipped, and the elements after it
                // still load.
                const std::shared_ptr<IWidget> widget =
                    MakeWidgetOfKind(this, nullptr, ReadStringAttribute(element, "subclass", ""));
                if (!widget) continue;
                try {
                    // A widget joins the roots and the registry only after its Load succeeded.
                    // When one throws, the step fails, but the widgets loaded before it stay in
                    // the tree.
                    widget->Load(element);
                } catch (const XXmlError&) {
                    // A widget that failed to load is not kept, nor are the children it made.
                    widget->RemoveAllChildren();
                    throw;
                }
                m_widgetTree.GetRoots().push_back(widget.get());
                m_widgetTree.RegisterWidget(widget);
            }
        },
        [&](const XXmlError& error) { Log().BeginError() << "Scene:Widgets loading error:\n" << error.what(); });
}

// The animators, drag-and-drop and item-drop rules of the path; a root widget that a
// drag-and-drop rule drags shows the hand cursor.
void CBaseScene::LoadRules() {
    GetAppLog() << "Load animators/dragdrop/itemdrop from " << m_path.GetString();
    LoadAnimators(m_animators, m_path);
    LoadRuleFile(m_dragDropRules, m_path, "info_dragdrop.xml", "DragDrop");
    LoadRuleFile(m_itemDropRules, m_path, "info_itemdrop.xml", "ItemDrop");
    for (IWidget* root : m_widgetTree.GetRoots())
        if (FindDragDropRule(root->uid)) root->SetCursor(CursorName::kHand);
}

void CBaseScene::LoadParticles() {
    Log() << "--- Load particles";
    const TPathTemplate file = m_path.Join("particles").Join("particles.xml");
    IResourcePack* pack = GetResourcePack();
    // The particle file is optional: without it, or without a pack, the scene keeps loading.
    if (pack && pack->FileExists(file)) m_effectLoader.LoadText(pack->GetResourceString(file));
}

}  // namespace VE
