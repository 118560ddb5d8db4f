#include "generated/MBezierPath.h"

namespace Generated {

using namespace VE;

const TPropertyList<MBezierPath>& MBezierPath::Properties() {
    static const TPropertyList<MBezierPath> list{
        GuidProperty("uid", &MBezierPath::uid),
        StringProperty("name", &MBezierPath::name),
        PointsProperty("points", &MBezierPath::points),
        PointsProperty("tangents", &MBezierPath::tangents),
    };
    return list;
}

}  // namespace Generated
