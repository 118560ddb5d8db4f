/*
 * Ties the attribute names of a scene to its members and holds the name tables for its enums. A
 * table turns a text into the enum value at the same position, and the entries add the value to
 * use as default. The list is built once, on the first Properties() call, and shared by the
 * scenes.
 */
#include "generated/MScene.h"

namespace Generated {

using namespace VE;

namespace {

// One text array serves all six modes, whose enums share this order. Note that "false" is at 2 and
// "auto" at 0, so a mode must not be tested as if it were a bool.
constexpr const char* kModeTexts[] = {"auto", "true", "false"};
// Six names objects over the same texts, so that an error message can give the type name of the
// mode concerned.
constexpr TEnumNames kComicsModeNames("ComicsMode", kModeTexts);
constexpr TEnumNames kHintModeNames("HintMode", kModeTexts);
constexpr TEnumNames kSkipModeNames("SkipMode", kModeTexts);
constexpr TEnumNames kHelpModeNames("HelpMode", kModeTexts);
constexpr TEnumNames kInventoryModeNames("InventoryMode", kModeTexts);
constexpr TEnumNames kStrategyModeNames("StrategyMode", kModeTexts);
// Must follow SceneType: "pair_ho" is at 4, which is PairHo, and "notype" at 13, which is NoType.
// "none" and "notype" are two separate values.
constexpr const char* kSceneTypeTexts[] = {"none",    "comics",   "mg",   "ho",       "pair_ho",     "pocket", "interface",
                                       "tutorial", "msg",     "item_msg", "yes_no", "cardinal_ho", "cursor", "notype"};
constexpr TEnumNames kSceneTypeNames("SceneType", kSceneTypeTexts);
// Ordered as PocketEffectType: "zoom" is at 2, which is Zoom.
constexpr const char* kPocketEffectTexts[] = {"popup", "popup_d", "zoom", "zoom_d"};
constexpr TEnumNames kPocketEffectTypeNames("PocketEffectType", kPocketEffectTexts);

}  // namespace

const IPropertyList<MScene>& MScene::Properties() {
    // Defaults match the header. The one for order is -1, so an explicit 0 stays distinct from it.
    static const auto list = MakePropertyList<MScene>(
        GuidProperty("uid", &MScene::uid),
        StringProperty("music", &MScene::music),
        EnumProperty("skipcomics", &MScene::skipcomics, kComicsModeNames, ComicsMode::Auto),
        EnumProperty("hint", &MScene::hint, kHintModeNames, HintMode::Auto),
        EnumProperty("skip", &MScene::skip, kSkipModeNames, SkipMode::Auto),
        EnumProperty("help", &MScene::help, kHelpModeNames, HelpMode::Auto),
        EnumProperty("inventory", &MScene::inventory, kInventoryModeNames, InventoryMode::Auto),
        EnumProperty("strategy", &MScene::strategy, kStrategyModeNames, StrategyMode::Auto),
        EnumProperty("scenetype", &MScene::scenetype, kSceneTypeNames, SceneType::None),
        Vec2Property("frmsize", &MScene::frmsize),
        EnumProperty("pk_effect", &MScene::pk_effect, kPocketEffectTypeNames, PocketEffectType::Popup),
        Vec2Property("pk_zoom_start", &MScene::pk_zoom_start),
        Vec2Property("pk_origin", &MScene::pk_origin),
        BoolProperty("pk_closebtn", &MScene::pk_closebtn, false),
        BoolProperty("pk_amorphous", &MScene::pk_amorphous, false),
        IntProperty("order", &MScene::order, -1),
        StringProperty("_title", &MScene::_title),
        StringProperty("_doc", &MScene::_doc),
        TagsProperty("_tags", &MScene::_tags),
        GuidProperty("_parentuid", &MScene::_parentuid),
        StringProperty("_parent", &MScene::_parent),
        BoolProperty("dragdropmode", &MScene::dragdropmode, false),
        BoolProperty("dragdropbypivotmode", &MScene::dragdropbypivotmode, false),
        FloatProperty("dragdropmodedistance", &MScene::dragdropmodedistance, 20.0f),
        GuidProperty("prev_ho_scene_uid", &MScene::prev_ho_scene_uid));
    return list;
}

}  // namespace Generated
