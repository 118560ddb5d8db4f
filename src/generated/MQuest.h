#pragma once
// A quest's own properties (the root element "Quest" of a quest file); its task, start and
// finish children are read by the quest engine's class that derives from it.

#include "core/Guid.h"
#include "generated/PropertyList.h"

#include <string>

namespace Generated {

enum class ObjectiveType : int32_t {
    None, Mg, Visit, FindItem, Click, Script, Timer, UseItem, MsgBox, YesNo, DragDrop, Conditional
};

class MQuest : public VE::TGeneratedModel<MQuest> {
public:
    static const VE::IPropertyList<MQuest>& Properties();

    VE::GuidT<VE::GUID_QUEST> uid;
    bool enabled = true;
    bool show_hint = true;
    std::string id;
    bool vis = false;
    VE::GuidT<VE::GUID_SCENE> scene;
    VE::GuidT<VE::GUID_INVENTORY_ITEM> award;
    VE::GuidT<VE::GUID_WIDGET> multiuse_target;
    std::string check_name;
    int32_t check_order = 0;
    bool restart = false;
    ObjectiveType obj = ObjectiveType::None;
    std::string objparam;
    std::string s_start;
    std::string s_end;
    VE::GuidT<VE::GUID_SCENE> endsceneuid;
    std::string d_before;
    std::string d_inprogress;
    std::string d_after;
    int32_t deporder = 0;
    std::string _doc;
    VE::TTagSet _tags;
    irr::core::vector2df _xy{0.0f, 0.0f};
    bool spark_obj_param = false;
    bool is_conditional = true;
};

}  // namespace Generated
