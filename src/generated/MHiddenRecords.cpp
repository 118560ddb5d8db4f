#include "generated/MHiddenRecords.h"

namespace Generated {

using namespace VE;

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
