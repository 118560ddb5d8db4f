/*
 * Ties the four attribute names of a path to its members, in one list built on the first
 * Properties() call and then shared.
 */
#include "generated/MBezierPath.h"

namespace Generated {

using namespace VE;

const IPropertyList<MBezierPath>& MBezierPath::Properties() {
    static const auto list = MakePropertyList<MBezierPath>(
        GuidProperty("uid", &MBezierPath::uid),
        StringProperty("name", &MBezierPath::name),
        PointsProperty("points", &MBezierPath::points),
        PointsProperty("tangents", &MBezierPath::tangents));
    return list;
}

}  // namespace Generated
