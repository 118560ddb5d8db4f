#include "generated/MHiddenRecords.h"

namespace Generated {

using namespace VE;

const TPropertyList<MPairHidden>& MPairHidden::Properties() {
    static const TPropertyList<MPairHidden> list{
        GuidProperty("uid", &MPairHidden::uid),
        StringProperty("name", &MPairHidden::name),
        GuidProperty("first", &MPairHidden::first),
        GuidProperty("second", &MPairHidden::second),
    };
    return list;
}

const TPropertyList<MCardinalHidden>& MCardinalHidden::Properties() {
    static const TPropertyList<MCardinalHidden> list{
        GuidProperty("uid", &MCardinalHidden::uid),
        StringProperty("name", &MCardinalHidden::name),
        GuidProperty("widget", &MCardinalHidden::widget),
    };
    return list;
}

}  // namespace Generated
