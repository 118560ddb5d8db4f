#pragma once
// One widget of a scene ("Widget" elements of "widgets.xml"; nested "Widget" elements are
// its children, made by the widget classes). Every widget class derives from it.

#include "core/Color.h"
#include "core/Guid.h"
#include "generated/PropertyList.h"

#include <string>

namespace VE {

enum class EBlendingMode : int32_t { Normal, Lighten, Darken, Disable, AlphaTest };
// "true" is 0: filtering on; "auto" lets the widget decide while drawing.
enum class ETextureFilteringMode : int32_t { On, Off, Auto };

}  // namespace VE

namespace Generated {

class MWidget : public VE::TGeneratedModel<MWidget> {
public:
    static const VE::IPropertyList<MWidget>& Properties();

    VE::GuidT<VE::GUID_WIDGET> uid;
    std::string id;
    std::string subclass;
    bool shade = true;
    irr::core::vector2df xy{0.0f, 0.0f};
    irr::core::vector2df pivot{0.0f, 0.0f};
    float z = 0.0f;
    irr::core::vector2df size{0.0f, 0.0f};
    irr::core::vector2df scale{0.0f, 0.0f};  // the widget loader turns a near-zero scale into (1, 1)
    float angle = 0.0f;                      // radians; degrees in the file
    VE::TPointList area;                     // empty: the widget's rectangle is its click area
    bool vis = true;
    bool cli = false;
    bool i_cli = false;
    VE::EBlendingMode blend = VE::EBlendingMode::Normal;
    VE::ETextureFilteringMode tex_filter = VE::ETextureFilteringMode::Auto;
    bool i_tex_filter = true;
    bool i_alpha = false;
    VE::TColor_t rgba;
    bool i_rgba = false;
    VE::GuidT<VE::GUID_TEXTURE> img;
    VE::GuidT<VE::GUID_TEXTURE> rollimg;
    bool ignoremmov = false;
    std::string cursor;
    std::string s_click;
    std::string s_enter;
    std::string s_leave;
    std::string _doc;
    VE::TTagSet _tags;
};

}  // namespace Generated
