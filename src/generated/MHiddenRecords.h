#pragma once
// The records of the hidden-object scenes: the list scene's objects ("Object" elements of
// "hiddens.xml"), the pair and the cardinal scenes' ("PairHidden" elements of
// "pair_hiddens.xml", "CardinalHidden" elements of "cardinal_hiddens.xml"). Copyable values.

#include "core/Guid.h"
#include "generated/PropertyList.h"

#include <string>

namespace Generated {

// How a hidden object is found: by a click on its widget (norm), inside a pocket scene opened
// through its lock widget, after its key was dropped on its lock (drag), or after a click on
// its lock (click).
enum class Type : int32_t { Norm, Pocket, Drag, Click };
enum class Difficulty : int32_t { Norm, Challenge, Both };

// One object of a list hidden-object scene. `_name` is its list name: objects sharing it share
// one list entry. `found` and `difficulty` are kept with the record; play does not read them.
class MHiddenObject : public VE::TGeneratedModel<MHiddenObject> {
public:
    static const VE::IPropertyList<MHiddenObject>& Properties();

    VE::GuidT<VE::GUID_HIDDENOBJECT> uid;
    VE::GuidT<VE::GUID_WIDGET> w_uid;
    std::string _name;
    bool complex = false;
    bool accessible = false;
    bool found = false;
    VE::GuidT<VE::GUID_WIDGET> keywidget;
    VE::GuidT<VE::GUID_WIDGET> lockwidget;
    VE::GuidT<VE::GUID_SCENE> pocketscene;
    std::string s_drag;
    std::string s_drop;
    std::string s_baddrop;
    std::string s_clickonce;
    std::string s_after;
    Type type = Type::Norm;
    Difficulty difficulty = Difficulty::Both;
};

// Two widgets that are found together.
class MPairHidden : public VE::TGeneratedModel<MPairHidden> {
public:
    static const VE::IPropertyList<MPairHidden>& Properties();

    VE::GuidT<VE::GUID_PAIR_HIDDEN> uid;
    std::string name;
    VE::GuidT<VE::GUID_WIDGET> first;
    VE::GuidT<VE::GUID_WIDGET> second;
};

// One widget of a cardinal scene.
class MCardinalHidden : public VE::TGeneratedModel<MCardinalHidden> {
public:
    static const VE::IPropertyList<MCardinalHidden>& Properties();

    VE::GuidT<VE::GUID_CARDINAL_HIDDEN> uid;
    std::string name;
    VE::GuidT<VE::GUID_WIDGET> widget;
};

}  // namespace Generated
