/*
 * Describes how a widget record is read from and written to XML. The inherited Load first gathers
 * the texts of the known keys and then fills the members in table order; Save appends attributes
 * in the same order. Nested "Widget" elements are passed over here, since only the element's
 * attributes and its "Attr" children are looked at.
 */
#include "generated/MWidget.h"

namespace Generated {

using namespace VE;

namespace {

constexpr const char* kBlendingTexts[] = {"norm", "lit", "dim", "disable", "alphatest"};
constexpr TEnumNames kBlendingNames("Blending", kBlendingTexts);
// Three states, not a bool: "false" stands at 1 and so reads as Off, and an absent or unknown text
// falls back to Auto.
constexpr const char* kTextureFilteringTexts[] = {"true", "false", "auto"};
constexpr TEnumNames kTextureFilteringNames("TextureFilteringMode", kTextureFilteringTexts);

}  // namespace

const IPropertyList<MWidget>& MWidget::Properties() {
    // Built at the first call and kept for the run. The enum entries hold pointers to the name
    // lists, which therefore need static storage.
    static const auto list = MakePropertyList<MWidget>(
        GuidProperty("uid", &MWidget::uid),
        StringProperty("id", &MWidget::id),
        StringProperty("subclass", &MWidget::subclass),
        BoolProperty("shade", &MWidget::shade, true),
        Vec2Property("xy", &MWidget::xy),
        Vec2Property("pivot", &MWidget::pivot),
        FloatProperty("z", &MWidget::z, 0.0f),
        Vec2Property("size", &MWidget::size),
        Vec2Property("scale", &MWidget::scale),
        AngleProperty("angle", &MWidget::angle),
        PointsProperty("area", &MWidget::area),
        BoolProperty("vis", &MWidget::vis, true),
        BoolProperty("cli", &MWidget::cli, false),
        BoolProperty("i_cli", &MWidget::i_cli, false),
        EnumProperty("blend", &MWidget::blend, kBlendingNames, EBlendingMode::Normal),
        EnumProperty("tex_filter", &MWidget::tex_filter, kTextureFilteringNames, ETextureFilteringMode::Auto),
        BoolProperty("i_tex_filter", &MWidget::i_tex_filter, true),
        BoolProperty("i_alpha", &MWidget::i_alpha, false),
        ColorProperty("rgba", &MWidget::rgba),
        BoolProperty("i_rgba", &MWidget::i_rgba, false),
        GuidProperty("img", &MWidget::img),
        GuidProperty("rollimg", &MWidget::rollimg),
        BoolProperty("ignoremmov", &MWidget::ignoremmov, false),
        StringProperty("cursor", &MWidget::cursor),
        StringProperty("s_click", &MWidget::s_click),
        StringProperty("s_enter", &MWidget::s_enter),
        StringProperty("s_leave", &MWidget::s_leave),
        StringProperty("_doc", &MWidget::_doc),
        TagsProperty("_tags", &MWidget::_tags));
    return list;
}

}  // namespace Generated
