#pragma once
// The records of the pair and the cardinal hidden-object scenes ("PairHidden" elements of
// "pair_hiddens.xml", "CardinalHidden" elements of "cardinal_hiddens.xml"). Copyable values.

#include "core/Guid.h"
#include "generated/PropertyList.h"

#include <string>

namespace Generated {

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
