/*
 * Ties the attribute names of a dependency rule to its members and gives the defaults of its enums
 * and flags. The text tables stand first because the list refers to them; the list itself is built
 * once, on the first Properties() call.
 */
#include "generated/MDependency.h"

namespace Generated {

using namespace VE;

namespace {

// A text's position is its value, so the order must follow Override: "true" is found at index 1,
// which is Override::True. The same holds for the two tables below.
constexpr const char* kOverrideTexts[] = {"calc", "true", "false"};
constexpr TEnumNames kOverrideNames("Override", kOverrideTexts);
constexpr const char* kRepetitionTexts[] = {"once", "scene", "always"};
constexpr TEnumNames kRepetitionNames("Repetition", kRepetitionTexts);
constexpr const char* kActionTexts[] = {"null", "widget", "invstate", "skip", "msg", "item", "scriptobj", "effect", "run"};
constexpr TEnumNames kActionNames("Action", kActionTexts);

}  // namespace

const IPropertyList<MDependency>& MDependency::Properties() {
    static const auto list = MakePropertyList<MDependency>(
        GuidProperty("uid", &MDependency::uid),
        GuidProperty("parentuid", &MDependency::parentuid),
        StringProperty("expr", &MDependency::expr),
        StringProperty("p1", &MDependency::p1),
        StringProperty("p2", &MDependency::p2),
        EnumProperty("override", &MDependency::override, kOverrideNames, Override::Calc),
        EnumProperty("repeat", &MDependency::repeat, kRepetitionNames, Repetition::Always),
        EnumProperty("action", &MDependency::action, kActionNames, Action::Run),
        BoolProperty("no_inv", &MDependency::no_inv, true),
        BoolProperty("no_q", &MDependency::no_q, true),
        StringProperty("_title", &MDependency::_title),
        StringProperty("_doc", &MDependency::_doc),
        TagsProperty("_tags", &MDependency::_tags));
    return list;
}

}  // namespace Generated
