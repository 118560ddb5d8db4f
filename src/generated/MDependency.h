#pragma once
// A dependency rule of a scene ("Depend" elements of "depends.xml"): a condition as a
// script expression, an action and editor fields.

#include "core/Guid.h"
#include "generated/PropertyList.h"

#include <string>

namespace VE {
struct GUID_DEPENDENCY {};
}

namespace Generated {

enum class Override : int32_t { Calc, True, False };
enum class Repetition : int32_t { Once, Scene, Always };
enum class Action : int32_t { Null, Widget, InvState, Skip, Msg, Item, ScriptObj, Effect, Run };

class MDependency : public VE::TGeneratedModel<MDependency> {
public:
    static const VE::IPropertyList<MDependency>& Properties();

    VE::GuidT<VE::GUID_DEPENDENCY> uid;
    VE::GuidT<VE::GUID_DEPENDENCY> parentuid;
    std::string expr;  // the condition
    std::string p1;    // for a run rule, the script text of its action method
    std::string p2;
    Override override = Override::Calc;
    Repetition repeat = Repetition::Always;
    Action action = Action::Run;
    bool no_inv = true;
    bool no_q = true;
    std::string _title;
    std::string _doc;
    VE::TTagSet _tags;
};

}  // namespace Generated
