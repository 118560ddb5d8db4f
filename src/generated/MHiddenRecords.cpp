/*
 * Describes the attributes of three hidden-object records: an object of a list scene, a pair of
 * widgets and a single widget. Each class has a separate list, built on its first Properties()
 * call and then shared. Only the list scene's object has enum attributes, so the two name tables
 * serve that class alone.
 */
#include "generated/MHiddenRecords.h"

namespace Generated {

using namespace VE;

namespace {

// Indexed by Type, so both orders must agree: "drag" is at 2, which is Type::Drag.
constexpr const char* kTypeTexts[] = {"norm", "pocket", "drag", "click"};
constexpr TEnumNames kTypeNames("Type", kTypeTexts);
// "norm" also appears in the table above; separate tables keep each attribute to its own enum.
// "both" is at 2, which is Difficulty::Both, the default.
constexpr const char* kDifficultyTexts[] = {"norm", "challenge", "both"};
constexpr TEnumNames kDifficultyNames("Difficulty", kDifficultyTexts);

}  // namespace

const IPropertyList<MHiddenObject>& MHiddenObject::Properties() {
    // The flag and enum defaults equal the member initialisers, so a changed default has to be
    // changed in the header too.
    static const auto list = MakePropertyList<MHiddenObject>(
        GuidProperty("uid", &MHiddenObject::uid),
        GuidProperty("w_uid", &MHiddenObject::w_uid),
        StringProperty("_name", &MHiddenObject::_name),
        BoolProperty("complex", &MHiddenObject::complex, false),
        BoolProperty("accessible", &MHiddenObject::accessible, false),
        BoolProperty("found", &MHiddenObject::found, false),
        GuidProperty("keywidget", &MHiddenObject::keywidget),
        GuidProperty("lockwidget", &MHiddenObject::lockwidget),
        GuidProperty("pocketscene", &MHiddenObject::pocketscene),
        StringProperty("s_drag", &MHiddenObject::s_drag),
        StringProperty("s_drop", &MHiddenObject::s_drop),
        StringProperty("s_baddrop", &MHiddenObject::s_baddrop),
        StringProperty("s_clickonce", &MHiddenObject::s_clickonce),
        StringProperty("s_after", &MHiddenObject::s_after),
        EnumProperty("type", &MHiddenObject::type, kTypeNames, Type::Norm),
        EnumProperty("difficulty", &MHiddenObject::difficulty, kDifficultyNames, Difficulty::Both));
    return list;
}

const IPropertyList<MPairHidden>& MPairHidden::Properties() {
    static const auto list = MakePropertyList<MPairHidden>(
        GuidProperty("uid", &MPairHidden::uid),
        StringProperty("name", &MPairHidden::name),
        GuidProperty("first", &MPairHidden::first),
        GuidProperty("second", &MPairHidden::second));
    return list;
}

const IPropertyList<MCardinalHidden>& MCardinalHidden::Properties() {
    static const auto list = MakePropertyList<MCardinalHidden>(
        GuidProperty("uid", &MCardinalHidden::uid),
        StringProperty("name", &MCardinalHidden::name),
        GuidProperty("widget", &MCardinalHidden::widget));
    return list;
}

}  // namespace Generated
