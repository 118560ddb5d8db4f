#pragma once
// One Bezier path of a scene ("BezierPath" elements of "bezier_paths.xml"): its points and
// the tangents that shape its segments. A copyable value.

#include "core/Guid.h"
#include "generated/PropertyList.h"

#include <string>

namespace Generated {

class MBezierPath : public VE::TGeneratedModel<MBezierPath> {
public:
    static const VE::IPropertyList<MBezierPath>& Properties();

    VE::GuidT<VE::GUID_BEZIER_PATH> uid;
    std::string name;
    VE::TPointList points;
    VE::TPointList tangents;
};

}  // namespace Generated
