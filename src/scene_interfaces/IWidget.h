#pragma once
// The widget interface over the widget model: one node of a scene's 2D scene graph.
// CWidget implements it; animators and other floors see widgets only through it.
//
// Ownership: widgets are held by shared pointers; the scene's widget tree owns every widget
// it has registered. `children` holds links only. A widget knows its scene and its parent
// without owning them. An operation a widget class does not implement throws
// XAbstractMethodCall.
//
// Setters store and mark the transform of the widget and its subtree invalid; geometry is
// rebuilt lazily by UpdateMatrix.

#include "core/AbstractMethodCall.h"
#include "core/Color.h"
#include "core/Guid.h"
#include "core/LifeToken.h"
#include "core/Matrix3.h"
#include "core/Polygon.h"
#include "generated/MWidget.h"

#include <rect.h>
#include <vector2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VE {

class IScene;
class ISprite;
class IWidgetAnimator;

class IWidget : public Generated::MWidget, public std::enable_shared_from_this<IWidget> {
public:
    using TPoint = irr::core::vector2df;
    using TCorners = std::array<TPoint, 4>;

    virtual ~IWidget() = default;

    // Tells scripts holding a reference that the widget is gone.
    const CLifeToken& GetLifeToken() const { return m_lifeToken; }

    // Drawing (per frame).
    virtual void SetRenderAfterUiTimer(uint64_t /*ms*/) { throw XAbstractMethodCall(); }
    virtual void SetImage(const GuidT<GUID_TEXTURE>& /*uid*/) { throw XAbstractMethodCall(); }
    virtual void SetRollImage(const GuidT<GUID_TEXTURE>& /*uid*/) { throw XAbstractMethodCall(); }
    virtual void BindScripts() { throw XAbstractMethodCall(); }
    virtual void Render(uint64_t /*time*/) { throw XAbstractMethodCall(); }
    // The widget's own picture; none without an image. Render animators that draw in its
    // place (the distortion mesh) texture with it.
    virtual ISprite* GetSprite() const { throw XAbstractMethodCall(); }

    // Children. AddChild registers the child in the scene's widget tree, which then owns it;
    // RemoveChild unregisters and deletes the child with its subtree.
    virtual void AddChild(const std::shared_ptr<IWidget>& /*child*/) { throw XAbstractMethodCall(); }
    virtual void RemoveChild(IWidget* /*child*/) { throw XAbstractMethodCall(); }
    virtual void RemoveAllChildren() { throw XAbstractMethodCall(); }
    virtual bool HasChild(const IWidget* /*child*/) const { throw XAbstractMethodCall(); }
    virtual void BringToFront() { throw XAbstractMethodCall(); }
    virtual void SendToBack() { throw XAbstractMethodCall(); }
    virtual IWidget* GetParent() const { throw XAbstractMethodCall(); }
    virtual IScene* GetScene() const { throw XAbstractMethodCall(); }
    virtual void SetParent(IWidget* /*parent*/) { throw XAbstractMethodCall(); }

    // Transform and geometry.
    virtual const TMatrix3& UpdateMatrix() { throw XAbstractMethodCall(); }
    virtual void SetRotation(float /*radians*/) { throw XAbstractMethodCall(); }
    virtual float GetRotation() const { throw XAbstractMethodCall(); }
    virtual float GetRotationWrapped() const { throw XAbstractMethodCall(); }
    virtual void SetWidth(float /*width*/) { throw XAbstractMethodCall(); }
    virtual float GetWidth() const { throw XAbstractMethodCall(); }
    // Position and size, untransformed.
    virtual irr::core::rectf GetRect() const { throw XAbstractMethodCall(); }
    virtual irr::core::rectf GetScreenBoundingBox() { throw XAbstractMethodCall(); }
    // The local corners (0, 0), (w, 0), (0, h), (w, h) on the screen, in that order.
    virtual TCorners GetScreenCorners() { throw XAbstractMethodCall(); }
    virtual void SetHeight(float /*height*/) { throw XAbstractMethodCall(); }
    virtual float GetHeight() const { throw XAbstractMethodCall(); }
    virtual irr::core::vector2df& GetSizeRef() { throw XAbstractMethodCall(); }

    // Colour. The getters answer the effective values (inherited from the parent where the
    // widget's i_alpha, i_rgba say so); the channel getters answer the widget's own.
    virtual void SetAlpha(uint8_t /*alpha*/) { throw XAbstractMethodCall(); }
    virtual void SetAlphaF(float /*alpha*/) { throw XAbstractMethodCall(); }
    virtual uint8_t GetAlpha() const { throw XAbstractMethodCall(); }
    virtual float GetAlphaF() const { throw XAbstractMethodCall(); }
    virtual void SetColor(const TColor_t& /*colour*/) { throw XAbstractMethodCall(); }
    virtual TColor_t GetColor() const { throw XAbstractMethodCall(); }
    virtual void SetRed(uint8_t /*value*/) { throw XAbstractMethodCall(); }
    virtual uint8_t GetRed() const { throw XAbstractMethodCall(); }
    virtual void SetGreen(uint8_t /*value*/) { throw XAbstractMethodCall(); }
    virtual uint8_t GetGreen() const { throw XAbstractMethodCall(); }
    virtual void SetBlue(uint8_t /*value*/) { throw XAbstractMethodCall(); }
    virtual uint8_t GetBlue() const { throw XAbstractMethodCall(); }

    virtual void SetClickable(bool /*on*/) { throw XAbstractMethodCall(); }
    virtual bool GetClickable() const { throw XAbstractMethodCall(); }
    virtual void SetPositionXY(float /*x*/, float /*y*/) { throw XAbstractMethodCall(); }
    virtual bool GetVisible() const { throw XAbstractMethodCall(); }
    virtual void SetVisible(bool /*on*/) { throw XAbstractMethodCall(); }
    virtual void SetX(float /*x*/) { throw XAbstractMethodCall(); }
    virtual void SetY(float /*y*/) { throw XAbstractMethodCall(); }
    virtual void SetPosition(const irr::core::vector2df& /*position*/) { throw XAbstractMethodCall(); }
    virtual irr::core::vector2df GetPosition() const { throw XAbstractMethodCall(); }
    virtual float GetX() const { throw XAbstractMethodCall(); }
    virtual float GetY() const { throw XAbstractMethodCall(); }
    virtual void SetScaleXY(float /*x*/, float /*y*/) { throw XAbstractMethodCall(); }
    virtual void SetScaleX(float /*x*/) { throw XAbstractMethodCall(); }
    virtual void SetScaleY(float /*y*/) { throw XAbstractMethodCall(); }
    virtual void SetScale(const irr::core::vector2df& /*scale*/) { throw XAbstractMethodCall(); }
    virtual irr::core::vector2df GetScale() const { throw XAbstractMethodCall(); }
    virtual float GetScaleX() const { throw XAbstractMethodCall(); }
    virtual float GetScaleY() const { throw XAbstractMethodCall(); }
    virtual void SetPivotXY(float /*x*/, float /*y*/) { throw XAbstractMethodCall(); }
    virtual TPoint GetScreenPos() { throw XAbstractMethodCall(); }
    virtual void SetPivot(const irr::core::vector2df& /*pivot*/) { throw XAbstractMethodCall(); }
    virtual void CenterPivot() { throw XAbstractMethodCall(); }
    virtual irr::core::vector2df GetPivot() const { throw XAbstractMethodCall(); }
    virtual void InvalidateMatrix() { throw XAbstractMethodCall(); }

    // Animators.
    virtual void OnAnimatorsFinished() { throw XAbstractMethodCall(); }
    virtual void UpdateAnimators(uint64_t /*time*/) { throw XAbstractMethodCall(); }
    virtual void AddLocalAnimatorByUid(const GuidT<GUID_ANIMATOR>& /*uid*/) { throw XAbstractMethodCall(); }
    virtual void AddGlobalAnimatorByUid(const GuidT<GUID_ANIMATOR>& /*uid*/) { throw XAbstractMethodCall(); }
    virtual void AddAnimator(const std::shared_ptr<IWidgetAnimator>& /*animator*/) { throw XAbstractMethodCall(); }
    virtual void AddRenderAnimator(const std::shared_ptr<IWidgetAnimator>& /*animator*/) {
        throw XAbstractMethodCall();
    }
    virtual void AddAnimatorById(const std::string& /*name*/) { throw XAbstractMethodCall(); }
    virtual void ClearAnimators() { throw XAbstractMethodCall(); }
    virtual void ClearRenderAnimators() { throw XAbstractMethodCall(); }
    virtual void ClearAnimatorsById(const std::string& /*name*/) { throw XAbstractMethodCall(); }
    virtual size_t GetAnimatorCount() const { throw XAbstractMethodCall(); }
    virtual size_t GetRenderAnimatorCount() const { throw XAbstractMethodCall(); }

    // Hit testing and mouse events; points in game coordinates. The two questions bring the
    // widget's place on the screen up to date first.
    virtual bool InScreenArea(float /*x*/, float /*y*/, bool /*ignoreVisibility*/) { throw XAbstractMethodCall(); }
    virtual bool InScreenRect(float /*x*/, float /*y*/, bool /*ignoreVisibility*/) { throw XAbstractMethodCall(); }
    virtual bool OnClick() { throw XAbstractMethodCall(); }
    virtual std::string GetCursor() const { throw XAbstractMethodCall(); }
    virtual void SetCursor(const std::string& /*name*/) { throw XAbstractMethodCall(); }
    virtual void SetCursorOverride(const std::string& /*name*/) { throw XAbstractMethodCall(); }
    virtual TPoint GetCenter() { throw XAbstractMethodCall(); }

    // Text, for the widget kinds that show text.
    virtual void SetText(const std::string& /*text*/, const std::string& /*font*/) { throw XAbstractMethodCall(); }
    virtual void SetBilinearFlag(bool /*on*/) { throw XAbstractMethodCall(); }
    virtual std::string GetText() const { throw XAbstractMethodCall(); }

    // Which of position, angle, scale and alpha the active update animators drive; the
    // caller passes four false values.
    virtual void GetAnimatedFields(bool& /*position*/, bool& /*angle*/, bool& /*scale*/, bool& /*alpha*/) const {
        throw XAbstractMethodCall();
    }
    virtual bool IsAnimated() const { throw XAbstractMethodCall(); }
    virtual void OnMouseEnter() { throw XAbstractMethodCall(); }
    virtual void OnMouseLeave() { throw XAbstractMethodCall(); }

    // Coordinates; these rebuild the transform when it is invalid.
    virtual TPoint PointLocalToScreen(float /*x*/, float /*y*/) { throw XAbstractMethodCall(); }
    virtual TPoint LocalToScreen(const irr::core::vector2df& /*point*/) { throw XAbstractMethodCall(); }
    virtual TPoint ScreenToLocal(const irr::core::vector2df& /*point*/) { throw XAbstractMethodCall(); }
    virtual TPoint PointScreenToLocal(float /*x*/, float /*y*/) { throw XAbstractMethodCall(); }
    // The topmost clickable widget of this subtree under the mouse replaces result.
    virtual void FindWidgetUnderCursor(IWidget*& /*result*/, bool /*ignoreVisibility*/) {
        throw XAbstractMethodCall();
    }
    virtual void SetRenderAfterUi(bool /*on*/) { throw XAbstractMethodCall(); }

    // The geometry of the last transform rebuild: the click area and the drawn (possibly
    // clipped) quad on the screen.
    virtual const std::vector<TPoint>& GetScreenArea() const { throw XAbstractMethodCall(); }
    virtual const CPolygon& GetScreenPolygon() const { throw XAbstractMethodCall(); }

    // Links only; the scene's widget tree owns the children.
    std::vector<IWidget*> children;

protected:
    IWidget() = default;
    IWidget(const IWidget&) = default;
    IWidget& operator=(const IWidget&) = default;

private:
    CLifeToken m_lifeToken;
};

}  // namespace VE
