// The widget's model, loading, children and simple setters.

#include "scenery/Widget.h"

#include "interfaces/Services.h"
#include "core/FloatConversion.h"
#include "core/LogWriter.h"
#include "generated/AttributeCodec.h"
#include "scene_interfaces/IScene.h"
#include "scenery/WidgetKinds.h"
#include "scenery/WidgetTree.h"
#include "xml/XmlFileNames.h"

#include <algorithm>
#include <cmath>

namespace VE {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.295784f;
// Widget files nest a few levels; a file nesting deeper is cut off here rather than
// running the loader (and every later walk of the tree) out of stack.
constexpr int kMaxLoadDepth = 100;
// How many Load calls are passing through their children right now. It is shared by all widgets,
// so each increment needs its decrement, also when a child throws.
int g_loadDepth = 0;

}  // namespace

CWidget::CWidget(IScene* scene, const std::string& subclassName) : m_scene(scene) {
    subclass = subclassName;
    scale.set(1.0f, 1.0f);
    blend = EBlendingMode::Normal;
}

CWidget::~CWidget() = default;

void CWidget::Load(pugi::xml_node element) {
    IWidget::Load(element);
    // The length of the scale is tested, not each axis: (0, 0) becomes (1, 1), while (0, 0.5)
    // stays as the file has it.
    if (std::sqrt(scale.X * scale.X + scale.Y * scale.Y) < 0.001f) scale.set(1.0f, 1.0f);
    SetBlendingMode(int32_t(blend));
    SetImage(img);
    SetRollImage(rollimg);
    // Has to follow SetImage and SetRollImage: it compares the uids with the texture definitions
    // found for them.
    SayMissingPictures(element);
    UpdateSound();

    // The outermost widget loads at depth 0, so a widget 100 levels below it is still loaded
    // itself, but its own children are left out and logged.
    if (g_loadDepth >= kMaxLoadDepth) {
        if (element.child("Widget"))
            GetAppLog().BeginError() << "Widget " << id << ": children nested deeper than " << kMaxLoadDepth
                                     << " levels are not loaded";
    } else {
        ++g_loadDepth;
        try {
            for (pugi::xml_node childElement : element.children("Widget")) {
                // No parent is passed, so the factory does not add the child yet. AddChild follows
                // Load because the tree indexes widgets by uid, which the child has only once its
                // element is read.
                const std::shared_ptr<IWidget> child =
                    MakeWidgetOfKind(m_scene, nullptr, ReadStringAttribute(childElement, "subclass", ""));
                if (!child) continue;
                child->Load(childElement);
                AddChild(child);
            }
        } catch (...) {
            --g_loadDepth;
            throw;
        }
        --g_loadDepth;
    }
    // Loading fills the model fields without going through the transform setters, so the matrix is
    // marked stale here.
    InvalidateMatrix();
}

std::string CWidget::AuthorName() const { return id.empty() ? GuidToString(uid) : id; }

std::string CWidget::WidgetsFile() const { return m_scene->GetPath().AppendSuffix("/widgets.xml").GetString(); }

std::string CWidget::AuthorDescription() const {
    return "Widget '" + AuthorName() + "'" + (m_scene ? " of " + WidgetsFile() : std::string());
}

void CWidget::SayMissingPictures(pugi::xml_node element) const {
    // Such a picture stays away without a word on the screen.
    if (!img.IsNull() && !m_mainTexture)
        SayRecordMistakeOnce(element, "img", AuthorName(),
                             "Widget '" + AuthorName() + "' img " + GuidToString(img) +
                                 " names no texture: the widget shows no picture");
    if (!rollimg.IsNull() && !m_rollTexture)
        SayRecordMistakeOnce(element, "rollimg", AuthorName(),
                             "Widget '" + AuthorName() + "' rollimg " + GuidToString(rollimg) +
                                 " names no scene texture: the widget shows no roll-over picture");
}

// Requires a scene. Adding or removing children and reordering a widget without a parent all come
// through here.
Internal::CWidgetTree& CWidget::Tree() const { return m_scene->GetWidgetTree(); }

uint64_t CWidget::SceneTime() const { return m_scene ? m_scene->GetTime() : 0; }

void CWidget::AddChild(const std::shared_ptr<IWidget>& child) {
    if (!child) return;
    // A widget under itself would make every walk of the tree endless.
    for (const IWidget* ancestor = this; ancestor; ancestor = ancestor->GetParent()) {
        // The walk starts at this widget itself, so adding a widget to itself is refused as well
        // as adding one of its ancestors.
        if (ancestor == child.get()) {
            GetAppLog().BeginError() << "Widget " << id << " can't take " << child->id
                                     << " as a child: it would contain itself";
            return;
        }
    }
    children.push_back(child.get());
    child->SetParent(this);
    Tree().RegisterWidget(child);
}

void CWidget::RemoveChild(IWidget* child) {
    const auto found = std::find(children.begin(), children.end(), child);
    // Up to here the pointer is only compared, so null or a widget that is not a child changes
    // nothing.
    if (found == children.end()) return;
    children.erase(found);
    Internal::CWidgetTree& tree = Tree();
    tree.UnregisterWidget(*child);
    child->RemoveAllChildren();
    // Comes last because the tree owns the child, and the lines above still use it. Callers must
    // not use the pointer afterwards unless they hold a share of their own.
    tree.ReleaseWidget(*child);
}

// Takes the front child anew each time, since RemoveChild shortens the very list a loop would be
// walking.
void CWidget::RemoveAllChildren() {
    while (!children.empty()) RemoveChild(children.front());
}

bool CWidget::HasChild(const IWidget* child) const {
    return std::find(children.begin(), children.end(), child) != children.end();
}

// Siblings are drawn in list order, so the last entry lies on top. The list is changed in place:
// code walking it by iterator must not call this or SendToBack.
void CWidget::BringToFront() {
    std::vector<IWidget*>& list = m_parent ? m_parent->children : Tree().GetRoots();
    const auto found = std::find(list.begin(), list.end(), this);
    if (found != list.end()) list.erase(found);
    list.push_back(this);
}

void CWidget::SendToBack() {
    std::vector<IWidget*>& list = m_parent ? m_parent->children : Tree().GetRoots();
    const auto found = std::find(list.begin(), list.end(), this);
    if (found != list.end()) list.erase(found);
    list.insert(list.begin(), this);
}

// Sets only the link and leaves both children lists alone; AddChild keeps the two sides in step.
// The subtree's transforms depend on the parent, hence the invalidation.
void CWidget::SetParent(IWidget* parent) {
    m_parent = parent;
    InvalidateMatrix();
}

float CWidget::GetRotationWrapped() const {
    const float a = angle;
    // Only angles above one full turn are folded: 7.0 gives about 0.717, while negative angles
    // come back unchanged.
    return a > kTwoPi ? a - std::floor(a / kTwoPi) * kTwoPi : a;
}

void CWidget::SetRotation(float radians) {
    angle = radians;
    InvalidateMatrix();
}

void CWidget::SetWidth(float width) {
    size.X = width;
    InvalidateMatrix();
}

void CWidget::SetHeight(float height) {
    size.Y = height;
    InvalidateMatrix();
}

// Position and size only, without scale, rotation or pivot: a widget at (10, 20) sized 30 by 40
// gives (10, 20, 40, 60).
irr::core::rectf CWidget::GetRect() const { return {xy.X, xy.Y, xy.X + size.X, xy.Y + size.Y}; }

void CWidget::SetAlphaF(float value) { SetAlpha(TruncatedLowByte(value * 255.0f)); }

uint8_t CWidget::GetAlpha() const {
    // Goes up the parents until a widget without i_alpha ends the chain. Own 128 under an
    // effective 128 gives 16384 / 255, so 64; dividing by 255 keeps full alpha at exactly 255.
    if (i_alpha && m_parent) return uint8_t(uint32_t(m_parent->GetAlpha()) * rgba.alpha / 255);
    return rgba.alpha;
}

void CWidget::SetColor(const TColor_t& colour) {
    rgba = colour;
    InvalidateMatrix();
}

TColor_t CWidget::GetColor() const {
    if (!i_rgba || !m_parent) return rgba;
    const TColor_t parent = m_parent->GetColor();
    // The shift divides by 256, not 255: 255 under 255 gives 65025 >> 8, which is 254, so each
    // inheriting level darkens slightly. The alpha mixed below follows i_rgba, whereas GetAlpha
    // follows i_alpha.
    const auto mix = [](uint8_t own, uint8_t inherited) { return uint8_t((uint32_t(own) * inherited) >> 8); };
    return {mix(rgba.red, parent.red), mix(rgba.green, parent.green), mix(rgba.blue, parent.blue),
            mix(rgba.alpha, parent.alpha)};
}

void CWidget::SetRed(uint8_t value) {
    rgba.red = value;
    InvalidateMatrix();
}

void CWidget::SetGreen(uint8_t value) {
    rgba.green = value;
    InvalidateMatrix();
}

void CWidget::SetBlue(uint8_t value) {
    rgba.blue = value;
    InvalidateMatrix();
}

bool CWidget::GetClickable() const {
    // With i_cli set, one unclickable ancestor is enough to switch the widget off, as far up as
    // the chain of i_cli reaches; without it only the widget's own flag counts.
    if (i_cli && m_parent) return cli && m_parent->GetClickable();
    return cli;
}

// Like the other transform setters, this pairs the write with an invalidation. Code that writes
// the fields directly, or through GetSizeRef, has to call InvalidateMatrix itself.
void CWidget::SetPositionXY(float x, float y) {
    xy.set(x, y);
    InvalidateMatrix();
}

void CWidget::SetX(float x) {
    xy.X = x;
    InvalidateMatrix();
}

void CWidget::SetY(float y) {
    xy.Y = y;
    InvalidateMatrix();
}

void CWidget::SetPosition(const irr::core::vector2df& position) {
    xy = position;
    InvalidateMatrix();
}

void CWidget::SetScaleXY(float x, float y) {
    scale.set(x, y);
    InvalidateMatrix();
}

void CWidget::SetScaleX(float x) {
    scale.X = x;
    InvalidateMatrix();
}

void CWidget::SetScaleY(float y) {
    scale.Y = y;
    InvalidateMatrix();
}

void CWidget::SetScale(const irr::core::vector2df& value) {
    scale = value;
    InvalidateMatrix();
}

void CWidget::SetPivotXY(float x, float y) {
    pivot.set(x, y);
    InvalidateMatrix();
}

void CWidget::SetPivot(const irr::core::vector2df& value) {
    pivot = value;
    InvalidateMatrix();
}

// Uses the size of this moment: 100 by 40 puts the pivot at (50, 20), and a later SetWidth or
// SetHeight does not move it.
void CWidget::CenterPivot() {
    pivot = size / 2.0f;
    InvalidateMatrix();
}

// Goes through the whole subtree, since a child's place on the screen depends on its parent's.
// Nothing is computed here; UpdateMatrix rebuilds on demand, so several setters in a row cost one
// rebuild.
void CWidget::InvalidateMatrix() {
    m_matrixValid = false;
    for (IWidget* child : children) child->InvalidateMatrix();
}

void CWidget::SetAngle(float degrees) { SetRotation(degrees * kRadiansPerDegree); }

float CWidget::GetAngle() const { return GetRotation() * kDegreesPerRadian; }

// After SetAngle(450) this gives about 90, while GetAngle still gives about 450.
float CWidget::GetAngle360() const { return GetRotationWrapped() * kDegreesPerRadian; }

}  // namespace VE
