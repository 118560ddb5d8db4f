#pragma once
// The widget: one node of a scene's 2D scene graph with its transform, colour, blending,
// pictures, click area, script handlers, animators and children. Every widget kind derives
// from it. Its operations spread over four files: model, loading and children (Widget.cpp);
// transform and drawing (WidgetDrawing.cpp); hit testing and mouse events (WidgetInput.cpp);
// animator hosting (WidgetAnimators.cpp).
//
// Ownership: made by MakeWidget (through the widget kinds, WidgetKinds.h) and owned by
// its scene's widget tree once registered; children, parent and scene are links. The
// widget's scene must be a scene base (it has a widget tree).

#include "core/Polygon.h"
#include "generated/TextureInfo.h"
#include "scene_interfaces/IWidget.h"
#include "scene_interfaces/IWidgetAnimator.h"
#include "script/ScriptMethod.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace VE {

class CAnimatorBase;
class ISprite;

namespace Internal {
class CWidgetTree;
}

class CWidget : public IWidget {
public:
    using TAnimatorList = std::list<std::shared_ptr<IWidgetAnimator>>;

    // A widget of the scene: model defaults, scale (1, 1), blending 0. MakeWidget adds it
    // to a parent.
    CWidget(IScene* scene, const std::string& subclassName);
    ~CWidget() override;
    CWidget(const CWidget&) = delete;
    CWidget& operator=(const CWidget&) = delete;

    // The model, a near-zero scale made (1, 1), blending and pictures applied, then every
    // "Widget" child made through the application's widget factory, loaded and added (so a
    // child's own children are registered before it). I/O through the pictures.
    void Load(pugi::xml_node element) override;

    // Drawing (WidgetDrawing.cpp).
    void SetRenderAfterUiTimer(uint64_t ms) override;
    // The main and the roll-over picture by texture uid, drawn from the next frame on; the null
    // uid removes the main picture. Neither rebuilds the transform.
    void SetImage(const GuidT<GUID_TEXTURE>& uid) override;
    void SetRollImage(const GuidT<GUID_TEXTURE>& uid) override;
    // Per frame: draws this widget and its subtree in child order, or queues it for after
    // the UI layer. The application passes time 0 for that later pass.
    void Render(uint64_t time) override;
    void SetRenderAfterUi(bool on) override { m_renderAfterUi = on; }
    ISprite* GetSprite() const override { return m_mainSprite.get(); }
    // A picture made elsewhere (a copy of another widget's, an inventory item's; none: no
    // picture) as the main one, drawn from the next frame on; the texture definition stays.
    void SetMainSprite(std::shared_ptr<ISprite> sprite);

    // Children (Widget.cpp).
    void AddChild(const std::shared_ptr<IWidget>& child) override;
    void RemoveChild(IWidget* child) override;
    void RemoveAllChildren() override;
    bool HasChild(const IWidget* child) const override;
    void BringToFront() override;
    void SendToBack() override;
    IWidget* GetParent() const override { return m_parent; }
    IScene* GetScene() const override { return m_scene; }
    void SetParent(IWidget* parent) override;

    // Transform and geometry (WidgetDrawing.cpp): rebuilt lazily after a change.
    const TMatrix3& UpdateMatrix() override;
    void SetRotation(float radians) override;
    float GetRotation() const override { return angle; }
    float GetRotationWrapped() const override;
    void SetWidth(float width) override;
    float GetWidth() const override { return size.X; }
    irr::core::rectf GetRect() const override;
    irr::core::rectf GetScreenBoundingBox() override;
    TCorners GetScreenCorners() override;
    void SetHeight(float height) override;
    float GetHeight() const override { return size.Y; }
    irr::core::vector2df& GetSizeRef() override { return size; }

    // Colour (Widget.cpp).
    void SetAlpha(uint8_t value) override { rgba.alpha = value; }
    void SetAlphaF(float value) override;
    uint8_t GetAlpha() const override;
    float GetAlphaF() const override { return float(GetAlpha()) / 255.0f; }
    void SetColor(const TColor_t& colour) override;
    TColor_t GetColor() const override;
    void SetRed(uint8_t value) override;
    uint8_t GetRed() const override { return rgba.red; }
    void SetGreen(uint8_t value) override;
    uint8_t GetGreen() const override { return rgba.green; }
    void SetBlue(uint8_t value) override;
    uint8_t GetBlue() const override { return rgba.blue; }

    void SetClickable(bool on) override { cli = on; }
    bool GetClickable() const override;
    void SetPositionXY(float x, float y) override;
    bool GetVisible() const override { return vis; }
    void SetVisible(bool on) override { vis = on; }
    void SetX(float x) override;
    void SetY(float y) override;
    void SetPosition(const irr::core::vector2df& position) override;
    irr::core::vector2df GetPosition() const override { return xy; }
    float GetX() const override { return xy.X; }
    float GetY() const override { return xy.Y; }
    void SetScaleXY(float x, float y) override;
    void SetScaleX(float x) override;
    void SetScaleY(float y) override;
    void SetScale(const irr::core::vector2df& value) override;
    irr::core::vector2df GetScale() const override { return scale; }
    float GetScaleX() const override { return scale.X; }
    float GetScaleY() const override { return scale.Y; }
    void SetPivotXY(float x, float y) override;
    TPoint GetScreenPos() override;
    void SetPivot(const irr::core::vector2df& value) override;
    void CenterPivot() override;
    irr::core::vector2df GetPivot() const override { return pivot; }
    void InvalidateMatrix() override;

    // Animators (WidgetAnimators.cpp).
    void OnAnimatorsFinished() override {}
    // Per frame, before drawing: this widget's update animators, then the children's.
    void UpdateAnimators(uint64_t time) override;
    void AddLocalAnimatorByUid(const GuidT<GUID_ANIMATOR>& uid) override;
    void AddGlobalAnimatorByUid(const GuidT<GUID_ANIMATOR>& uid) override;
    void AddAnimator(const std::shared_ptr<IWidgetAnimator>& animator) override;
    void AddRenderAnimator(const std::shared_ptr<IWidgetAnimator>& animator) override;
    void AddAnimatorById(const std::string& name) override;
    void ClearAnimators() override;
    void ClearRenderAnimators() override;
    void ClearAnimatorsById(const std::string& name) override;
    // The first update animator (those added during this walk too) of the class; none.
    template <class TAnimator>
    TAnimator* FindAnimatorOfClass() const {
        for (const TAnimatorList* list : {&m_activeAnimators, &m_pendingAnimators})
            for (const auto& animator : *list)
                if (auto* found = dynamic_cast<TAnimator*>(animator.get())) return found;
        return nullptr;
    }
    size_t GetAnimatorCount() const override;
    size_t GetRenderAnimatorCount() const override;
    void GetAnimatedFields(bool& position, bool& angleField, bool& scaleField, bool& alpha) const override;
    bool IsAnimated() const override;
    // Plays "data/video/<name>.ogv" on the widget as a render animator (reads and
    // demultiplexes the whole file). Header errors of the file reach the caller.
    void PlayVideo(const std::string& name);

    // Hit testing and mouse events (WidgetInput.cpp).
    bool InScreenArea(float x, float y, bool ignoreVisibility) override;
    bool InScreenRect(float x, float y, bool ignoreVisibility) override;
    bool OnClick() override;
    std::string GetCursor() const override { return m_cursorOverride.empty() ? cursor : m_cursorOverride; }
    void SetCursor(const std::string& name) override { cursor = name; }
    void SetCursorOverride(const std::string& name) override { m_cursorOverride = name; }
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void FindWidgetUnderCursor(IWidget*& result, bool ignoreVisibility) override;
    void BindScripts() override;

    // Coordinates (WidgetDrawing.cpp).
    TPoint GetCenter() override;
    TPoint PointLocalToScreen(float x, float y) override;
    TPoint LocalToScreen(const irr::core::vector2df& point) override;
    TPoint ScreenToLocal(const irr::core::vector2df& point) override;
    TPoint PointScreenToLocal(float x, float y) override;

    // Text: nothing in the plain widget.
    void SetText(const std::string& /*text*/, const std::string& /*font*/) override {}
    void SetBilinearFlag(bool /*on*/) override {}

    const std::vector<TPoint>& GetScreenArea() const override { return m_screenArea; }
    const CPolygon& GetScreenPolygon() const override { return m_screenPolygon; }

    // The widget's own operations, for the widget kinds.
    // Right before the picture is drawn.
    virtual void OnPreDraw() {}
    // The texture definition: the scene textures first, then the item textures; none.
    virtual std::shared_ptr<CTextureInfo> FindTexture(const GuidT<GUID_TEXTURE>& uid) const;
    // After the picture (also without one); text widgets draw their text here.
    virtual void DrawContent() {}
    virtual const TMatrix3& GetTransformMatrix() { return UpdateMatrix(); }
    virtual const TMatrix3& GetInverseMatrix();
    virtual irr::core::vector2df GetSize() const { return size; }
    virtual void SetBlendingMode(int32_t mode) { blend = EBlendingMode(mode); }
    virtual void ClearAnimatorsByAnimatedField(EAnimatorField field);
    // The widget becomes the animator's owner (a script hands over the one it made or copied).
    virtual void AddCustomAnimator(const std::shared_ptr<IWidgetAnimator>& animator);
    virtual const std::string& GetId() const { return id; }
    // The picture's texture definition; none before a picture was set.
    const std::shared_ptr<CTextureInfo>& GetTextureInfo() const { return m_mainTexture; }
    virtual void SetTextByUid(const std::string& /*guidText*/, const std::string& /*key*/,
                              const std::string& /*font*/) {}

    // Script functions of the widget class.
    void SetAngle(float degrees);
    float GetAngle() const;
    float GetAngle360() const;
    void SetBlending(EBlendingMode mode) { SetBlendingMode(int32_t(mode)); }
    // The click area takes effect at the next transform rebuild.
    void ClearClickArea() { area.clear(); }
    void AddPointToClickArea(float x, float y) { area.emplace_back(x, y); }
    // Clips this widget by the screen click area of the scene's first widget of that name,
    // from this widget's next transform rebuild on.
    void SetClipWidget(const std::string& name);
    // The first four vertices of the drawn quad on the screen.
    std::vector<TPoint> GetRenderBox() const;

    // How the picture is drawn at this effective alpha: alpha test (4) from 253 on unless the
    // widget lightens, darkens or is solid; its own blending otherwise.
    int32_t DrawBlending(uint8_t alpha) const;
    // Bilinear filtering of the picture: always on a stretched display; by tex_filter
    // otherwise, which when automatic is off only for a still, unscaled, unturned picture
    // in a window.
    bool BilinearFilteringWanted() const;

    // Per frame, from Render: the render animators of one pass (before or after the
    // picture) at the scene's time.
    void RunRenderAnimators(bool before, uint64_t time);

    // Extra script expressions evaluated on a click before the click handler (the scene puts
    // its navigation links' scripts here).
    std::vector<std::string> clickScripts;
    // Extra calls on a click after those expressions, for code that hands data to a script
    // function: the data travels as values, never pasted into script source.
    std::vector<std::function<bool()>> clickCalls;

    // The widget as the author finds it, for what is said of it elsewhere: "Widget 'lamp' of
    // <scene>/widgets.xml" (without the file outside a scene).
    std::string AuthorDescription() const;

protected:
    // The widget as its author knows it: its id, else its uid.
    std::string AuthorName() const;
    // Its scene's widgets file, under which the author is told of the widget's mistakes; the
    // widget must belong to a scene.
    std::string WidgetsFile() const;

private:
    // An img or rollimg that names no texture definition: the author is told, once per file and
    // widget.
    void SayMissingPictures(pugi::xml_node element) const;
    // A script text of the widget ("s_click"...) that could not be made or raised: the author
    // is told under the scene's widgets file, once per widget and text.
    void SayScriptMistake(const char* field, const std::string& what) const;
    Internal::CWidgetTree& Tree() const;
    uint64_t SceneTime() const;
    bool ForeignModalSceneOpen() const;
    bool DrawnByRenderAnimator(uint64_t sceneTime) const;
    void RebuildRenderQuad(const TMatrix3& world);
    void ClipRenderQuad();
    // The picture the render quad is built for: the main one, else the roll-over one; none.
    ISprite* QuadPicture() const { return m_mainSprite ? m_mainSprite.get() : m_rollSprite.get(); }
    // The quad's texture coordinates for the picture (none: the whole texture).
    void UpdateTextureCoordinates(const ISprite* picture);
    // After a change of picture: the built quad takes the new picture's place on its texture,
    // and nothing else of the transform is rebuilt.
    void FollowPicture();
    void AddCopyOf(const IWidgetAnimator* stored, const char* missingText, const std::string& missingName);

    IScene* m_scene;
    IWidget* m_parent = nullptr;
    std::shared_ptr<ISprite> m_mainSprite;
    std::shared_ptr<ISprite> m_rollSprite;
    std::shared_ptr<CTextureInfo> m_mainTexture;
    std::shared_ptr<CTextureInfo> m_rollTexture;
    TMatrix3 m_worldMatrix;
    TMatrix3 m_inverseMatrix;
    bool m_matrixValid = false;
    GuidT<GUID_WIDGET> m_clipWidgetUid;
    std::vector<TPoint> m_screenArea;
    CPolygon m_localPolygon;
    CPolygon m_screenPolygon;
    CScriptMethod m_clickMethod;
    CScriptMethod m_enterMethod;
    CScriptMethod m_leaveMethod;
    std::string m_cursorOverride;
    bool m_updatingAnimators = false;
    // A list being walked is not walked again from inside, and entries removed meanwhile
    // are emptied in place (and unlinked by the walk), so the walk stays valid.
    bool m_walkingAnimators = false;
    bool m_walkingRenderAnimators = false;
    TAnimatorList m_pendingAnimators;
    TAnimatorList m_pendingRenderAnimators;
    uint64_t m_renderAfterUiUntil = 0;
    bool m_renderAfterUi = false;
    TAnimatorList m_activeAnimators;
    TAnimatorList m_activeRenderAnimators;
};

// A new widget of the kind (CWidget or a widget kind with the same constructor) in the
// scene, added to the parent's children when there is a parent.
template <class TWidget = CWidget>
std::shared_ptr<TWidget> MakeWidget(IScene* scene, IWidget* parent, const std::string& subclassName) {
    auto widget = std::make_shared<TWidget>(scene, subclassName);
    if (parent) parent->AddChild(widget);
    return widget;
}

}  // namespace VE
