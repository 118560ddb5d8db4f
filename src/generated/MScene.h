#pragma once
// The description of a scene, the root element "Scene" of its "scene.xml". Every scene
// class derives from it, so a scene object is its own description.

#include "core/Guid.h"
#include "generated/PropertyList.h"

#include <string>

namespace Generated {

// The six HUD modes share one form: "auto" 0, "true" 1, "false" 2.
enum class ComicsMode : int32_t { Auto, True, False };
enum class HintMode : int32_t { Auto, True, False };
enum class SkipMode : int32_t { Auto, True, False };
enum class HelpMode : int32_t { Auto, True, False };
enum class InventoryMode : int32_t { Auto, True, False };
enum class StrategyMode : int32_t { Auto, True, False };
enum class SceneType : int32_t {
    None, Comics, Mg, Ho, PairHo, Pocket, Interface, Tutorial, Msg, ItemMsg, YesNo, CardinalHo, Cursor, NoType
};
enum class PocketEffectType : int32_t { Popup, PopupD, Zoom, ZoomD };

class MScene : public VE::TGeneratedModel<MScene> {
public:
    static const VE::IPropertyList<MScene>& Properties();

    VE::GuidT<VE::GUID_SCENE> uid;
    std::string music;
    ComicsMode skipcomics = ComicsMode::Auto;
    HintMode hint = HintMode::Auto;
    SkipMode skip = SkipMode::Auto;
    HelpMode help = HelpMode::Auto;
    InventoryMode inventory = InventoryMode::Auto;
    StrategyMode strategy = StrategyMode::Auto;
    SceneType scenetype = SceneType::None;
    irr::core::vector2df frmsize{0.0f, 0.0f};
    PocketEffectType pk_effect = PocketEffectType::Popup;
    irr::core::vector2df pk_zoom_start{0.0f, 0.0f};
    irr::core::vector2df pk_origin{0.0f, 0.0f};
    bool pk_closebtn = false;
    bool pk_amorphous = false;
    int32_t order = -1;
    std::string _title;
    std::string _doc;
    VE::TTagSet _tags;
    VE::GuidT<VE::GUID_SCENE> _parentuid;
    std::string _parent;
    bool dragdropmode = false;
    bool dragdropbypivotmode = false;
    float dragdropmodedistance = 20.0f;
    VE::GuidT<VE::GUID_SCENE> prev_ho_scene_uid;
};

}  // namespace Generated
