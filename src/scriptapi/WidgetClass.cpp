// The script class "CWidget". Widgets reach scripts as references to the scene's own objects
// that know when the widget is gone (ScriptRef.h); every method calls the widget's own
// implementation.

#include "core/Guid.h"
#include "scenery/TextWidget.h"
#include "scenery/Widget.h"
#include "scenery/animator/AnimatorBase.h"
#include "scriptapi/SceneryClasses.h"
#include "scriptapi/ScriptRef.h"

#include <boost/python.hpp>

#include <memory>
#include <string>

namespace VE::Scripting {

namespace bp = boost::python;

namespace {

using TPoint = irr::core::vector2df;

// The cast gives null for a widget without a parent and for a parent that is no CWidget; both
// reach the script as None. The reference only watches, so holding a parent in a script does not
// keep it alive.
TScriptRef<CWidget> Parent(const CWidget& widget) { return WatchRef(dynamic_cast<CWidget*>(widget.GetParent())); }

// "CWidget()": a widget of no scene, owned by the script.
TScriptRef<CWidget> NewWidget() { return TScriptRef<CWidget>::Own(std::make_shared<CWidget>(nullptr, "Widget")); }

// Each corner is copied into a new Python list, so later moves of the widget do not show in it.
// The conversion needs the "Vec2f" class, which RegisterValueClasses sets up, by the time a script
// calls this.
bp::list RenderBox(const CWidget& widget) {
    bp::list corners;
    for (const TPoint& corner : widget.GetRenderBox()) corners.append(corner);
    return corners;
}

// Returned by value, here and in the wrappers below: the script gets a snapshot, and the binding
// needs no lifetime policy as it would for a reference.
TPoint ScreenPos(CWidget& widget) { return widget.GetScreenPos(); }
TPoint Size(const CWidget& widget) { return widget.GetSize(); }
TPoint Center(CWidget& widget) { return widget.GetCenter(); }
TPoint LocalToScreen(CWidget& widget, float x, float y) { return widget.PointLocalToScreen(x, y); }
TPoint ScreenToLocal(CWidget& widget, float x, float y) { return widget.PointScreenToLocal(x, y); }
// The matrix is dropped, so a script's GetTransformMatrix() gives None and serves only for what
// the getter does to the widget.
void UpdateTransform(CWidget& widget) { widget.GetTransformMatrix(); }
// Scripts name textures by text; the identifier becomes the typed GUID here, before the widget
// sees it.
void SetTexture(CWidget& widget, const std::string& uid) { widget.SetImage(StringToGuid<GUID_TEXTURE>(uid)); }
std::string Text(const CWidget& widget) { return widget.GetText(); }
std::string Id(const CWidget& widget) { return widget.GetId(); }
std::string Uid(const CWidget& widget) { return GuidToString(widget.uid); }
TColor_t Color(const CWidget& widget) { return widget.GetColor(); }

// The widget takes over the script's animator; an animator the engine owns already (one that
// another widget runs) cannot be given a second owner.
void AddCustomAnimator(CWidget& widget, bp::object animator) {
    // Moves the ownership out of the script's reference, which then only watches. Passing the same
    // animator a second time, to this or another widget, therefore gives null here and ends in the
    // ValueError below. An object that is no animator has already raised inside this call.
    std::shared_ptr<CAnimatorBase> owned = TakeScriptAnimator(animator);
    if (!owned) {
        PyErr_SetString(PyExc_ValueError, "AddCustomAnimator: the animator belongs to a widget already");
        // Throws, so the widget is left untouched and the line after the check has an animator to
        // add.
        bp::throw_error_already_set();
    }
    widget.AddCustomAnimator(owned);
}

void AddPointToClickArea(CWidget& widget, const TPoint& point) { widget.AddPointToClickArea(point.X, point.Y); }

// Live views of the widget's own vectors: assigning to them skips the transform invalidation.
TPoint& PositionRef(CWidget& widget) { return widget.xy; }
// Has to be a reference: with a copy, "w.Size.x = 5" would change a temporary and leave the widget
// as it was. GetSize is the one that gives a copy.
TPoint& SizeRef(CWidget& widget) { return widget.GetSizeRef(); }

// The envelope builder and other code below the script modules take widgets as IWidget.
void* ToIWidget(PyObject* object) {
    // Null when the Python object holds no CWidget. A held reference is read through
    // TScriptRef::get, so a widget that is gone raises RuntimeError already here.
    void* widget = bp::converter::get_lvalue_from_python(object, bp::converter::registered<CWidget>::converters);
    // The void pointer is the address of a CWidget and must be cast back to that type first; the
    // second cast then moves it to the IWidget part, which may lie at another address. Null tells
    // Boost.Python that the argument does not match.
    return widget ? static_cast<IWidget*>(static_cast<CWidget*>(widget)) : nullptr;
}

}  // namespace

// TScriptRef as the holder type sends self and widget arguments through its life check before a
// bound method runs. The class is noncopyable, so widgets travel as references and never by value.
// Members are bound directly where their signature suits scripts, and through the wrappers above
// where a result or an argument has to be converted.
void RegisterWidgetClass() {
    using bp::def;
    // Ties the returned vector to the widget's Python object, which stays alive as long as the
    // script keeps the vector. Both attributes have a getter only: "w.Position.x = 5" works, while
    // "w.Position = v" raises AttributeError.
    const auto inner = bp::return_internal_reference<>();
    bp::class_<CWidget, TScriptRef<CWidget>, boost::noncopyable>("CWidget", bp::no_init)
        .def("__init__", bp::make_constructor(&NewWidget))
        .add_property("Position", bp::make_function(&PositionRef, inner))
        .add_property("Size", bp::make_function(&SizeRef, inner))
        .def("GetParent", &Parent)
        .def("BringToFront", &CWidget::BringToFront)
        .def("SendToBack", &CWidget::SendToBack)
        .def("SetAngle", &CWidget::SetAngle)
        .def("GetAngle", &CWidget::GetAngle)
        .def("GetAngle360", &CWidget::GetAngle360)
        .def("SetWidth", &CWidget::SetWidth)
        .def("GetWidth", &CWidget::GetWidth)
        .def("GetScreenPos", &ScreenPos)
        .def("GetRenderBox", &RenderBox)
        .def("SetHeight", &CWidget::SetHeight)
        .def("GetHeight", &CWidget::GetHeight)
        .def("GetSize", &Size)
        .def("SetColor", &CWidget::SetColor)
        .def("GetColor", &Color)
        .def("SetRed", &CWidget::SetRed)
        .def("GetRed", &CWidget::GetRed)
        .def("SetGreen", &CWidget::SetGreen)
        .def("GetGreen", &CWidget::GetGreen)
        .def("SetBlue", &CWidget::SetBlue)
        .def("GetBlue", &CWidget::GetBlue)
        .def("SetAlpha", &CWidget::SetAlpha)
        .def("GetAlpha", &CWidget::GetAlpha)
        .def("SetAlphaF", &CWidget::SetAlphaF)
        .def("GetAlphaF", &CWidget::GetAlphaF)
        .def("SetBlending", &CWidget::SetBlending)
        .def("SetVisible", &CWidget::SetVisible)
        .def("GetVisible", &CWidget::GetVisible)
        .def("SetClickable", &CWidget::SetClickable)
        .def("GetClickable", &CWidget::GetClickable)
        .def("SetPositionXY", &CWidget::SetPositionXY)
        .def("SetPosition", &CWidget::SetPosition)
        .def("GetPosition", &CWidget::GetPosition)
        .def("GetScreenPos", &ScreenPos)
        .def("GetX", &CWidget::GetX)
        .def("GetY", &CWidget::GetY)
        .def("SetX", &CWidget::SetX)
        .def("SetY", &CWidget::SetY)
        .def("SetScaleXY", &CWidget::SetScaleXY)
        .def("SetScale", &CWidget::SetScale)
        .def("GetScale", &CWidget::GetScale)
        .def("SetScaleX", &CWidget::SetScaleX)
        .def("SetScaleY", &CWidget::SetScaleY)
        .def("GetScaleX", &CWidget::GetScaleX)
        .def("GetScaleY", &CWidget::GetScaleY)
        .def("SetPivotXY", &CWidget::SetPivotXY)
        .def("SetPivot", &CWidget::SetPivot)
        .def("GetPivot", &CWidget::GetPivot)
        .def("GetCenter", &Center)
        .def("SetCursor", &CWidget::SetCursor)
        .def("SetRenderAfterUiTimer", &CWidget::SetRenderAfterUiTimer)
        .def("CenterPivot", &CWidget::CenterPivot)
        .def("PointLocalToScreen", &LocalToScreen)
        .def("PointScreenToLocal", &ScreenToLocal)
        .def("InvalidateMatrix", &CWidget::InvalidateMatrix)
        .def("GetTransformMatrix", &UpdateTransform)
        .def("InScreenArea", &CWidget::InScreenArea)
        .def("InScreenRect", &CWidget::InScreenRect)
        .def("AddAnimatorById", &CWidget::AddAnimatorById)
        .def("AddCustomAnimator", &AddCustomAnimator)
        .def("GetAnimatorCount", &CWidget::GetAnimatorCount)
        .def("GetRenderAnimatorCount", &CWidget::GetRenderAnimatorCount)
        .def("ClearAnimators", &CWidget::ClearAnimators)
        .def("ClearRenderAnimators", &CWidget::ClearRenderAnimators)
        .def("ClearAnimatorsById", &CWidget::ClearAnimatorsById)
        .def("ClearAnimatorsByAnimatedField", &CWidget::ClearAnimatorsByAnimatedField)
        .def("SetTexture", &SetTexture)
        .def("SetText", &CWidget::SetText)
        .def("SetTextByUid", &CWidget::SetTextByUid)
        .def("GetText", &Text)
        .def("GetId", &Id)
        .def("IsAnimated", &CWidget::IsAnimated)
        .def("GetUid", &Uid)
        .def("PlayVideo", &CWidget::PlayVideo)
        .def("SetRenderAfterUi", &CWidget::SetRenderAfterUi)
        .def("SetBilinearFlag", &CWidget::SetBilinearFlag)
        .def("SetClipWidget", &CWidget::SetClipWidget)
        .def("AddPointToClickArea", &AddPointToClickArea)
        .def("ClearClickArea", &CWidget::ClearClickArea);
    // The class above does not list IWidget among its bases, so a bound function with an IWidget
    // argument would not accept a CWidget through it. This adds that conversion to Boost.Python's
    // registry, which the modules share.
    bp::converter::registry::insert(&ToIWidget, bp::type_id<IWidget>());
}

// Must run after RegisterWidgetClass: bp::bases looks up the Python class of CWidget while this
// one is created and raises an error if it does not exist yet.
void RegisterTextWidgetClass() {
    // With no_init and no "__init__" of its own, scripts cannot construct a text widget, only
    // receive one. The inherited methods come from "CWidget"; for SetTextByUid Python finds the
    // entry below first.
    bp::class_<CTextWidget, bp::bases<CWidget>, TScriptRef<CTextWidget>, boost::noncopyable>("CTextWidget", bp::no_init)
        .def("SetMaxWidth", &CTextWidget::SetMaxWidth)
        .def("SetTextByUid", &CTextWidget::SetTextByUid)
        .def("SetAutoHeight", &CTextWidget::SetAutoHeight)
        .def("SetAutoWidth", &CTextWidget::SetAutoWidth)
        .def("SetMargins", &CTextWidget::SetMargins)
        .def("SetTextAlign", &CTextWidget::SetTextAlign)
        .def("SetShade", &CTextWidget::SetShade)
        .def("GetTextWidth", &CTextWidget::GetTextWidth)
        .def("GetTextHeight", &CTextWidget::GetTextHeight)
        .def("GetShade", &CTextWidget::GetShade);
}

}  // namespace VE::Scripting
