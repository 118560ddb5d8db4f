/*
 * Ties the attribute names of a quest to its members and gives defaults for its flags, numbers and
 * objective type. The list is built on the first Properties() call, and later calls return the
 * same one. Task, start and finish children are not part of it.
 */
#include "generated/MQuest.h"

namespace Generated {

using namespace VE;

namespace {

// Twelve texts in the order of ObjectiveType, whose values they index: "useitem" is at 7, which is
// UseItem. Inserting a text in the middle without the same change to the enum would shift the
// meaning of those after it.
constexpr const char* kObjectiveTypeTexts[] = {"none",    "mg",     "visit", "finditem", "click",    "script",
                                               "timer",   "useitem", "msgbox", "yesno",   "dragdrop", "conditional"};
constexpr TEnumNames kObjectiveTypeNames("ObjectiveType", kObjectiveTypeTexts);

}  // namespace

const IPropertyList<MQuest>& MQuest::Properties() {
    // Defaults repeat the header's initialisers. They differ between flags: enabled, show_hint and
    // is_conditional start true, the others false.
    static const auto list = MakePropertyList<MQuest>(
        GuidProperty("uid", &MQuest::uid),
        BoolProperty("enabled", &MQuest::enabled, true),
        BoolProperty("show_hint", &MQuest::show_hint, true),
        StringProperty("id", &MQuest::id),
        BoolProperty("vis", &MQuest::vis, false),
        GuidProperty("scene", &MQuest::scene),
        GuidProperty("award", &MQuest::award),
        GuidProperty("multiuse_target", &MQuest::multiuse_target),
        StringProperty("check_name", &MQuest::check_name),
        IntProperty("check_order", &MQuest::check_order, 0),
        BoolProperty("restart", &MQuest::restart, false),
        EnumProperty("obj", &MQuest::obj, kObjectiveTypeNames, ObjectiveType::None),
        StringProperty("objparam", &MQuest::objparam),
        StringProperty("s_start", &MQuest::s_start),
        StringProperty("s_end", &MQuest::s_end),
        GuidProperty("endsceneuid", &MQuest::endsceneuid),
        StringProperty("d_before", &MQuest::d_before),
        StringProperty("d_inprogress", &MQuest::d_inprogress),
        StringProperty("d_after", &MQuest::d_after),
        IntProperty("deporder", &MQuest::deporder, 0),
        StringProperty("_doc", &MQuest::_doc),
        TagsProperty("_tags", &MQuest::_tags),
        Vec2Property("_xy", &MQuest::_xy),
        BoolProperty("spark_obj_param", &MQuest::spark_obj_param, false),
        BoolProperty("is_conditional", &MQuest::is_conditional, true));
    return list;
}

}  // namespace Generated
