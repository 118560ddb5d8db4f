/*
 * Ties a texture record's attributes to MTexture's members in one table, which the inherited Load
 * and Save walk from uid to _tags.
 */
#include "generated/MTexture.h"

namespace Generated {

using namespace VE;

namespace {

constexpr const char* kFormatTexts[] = {"jpg24", "jpg24+8", "dxt1", "dxt3", "dxt5"};
constexpr TEnumNames kFormatNames("Format", kFormatTexts);

}  // namespace

const IPropertyList<MTexture>& MTexture::Properties() {
    // A record without a known format makes Load throw XXmlError at that entry: uid through prmlt
    // are then already read, while _title, _doc and _tags keep their old values.
    static const auto list = MakePropertyList<MTexture>(
        GuidProperty("uid", &MTexture::uid),
        StringProperty("file", &MTexture::file),
        IntPairProperty("rawsz", &MTexture::rawsz),
        IntPairProperty("resize", &MTexture::resize),
        IntPairProperty("border", &MTexture::border),
        BoolProperty("text", &MTexture::text, false),
        BoolProperty("mip", &MTexture::mip, false),
        BoolProperty("prmlt", &MTexture::prmlt, true),
        RequiredEnumProperty("format", &MTexture::format, kFormatNames),
        StringProperty("_title", &MTexture::_title),
        StringProperty("_doc", &MTexture::_doc),
        TagsProperty("_tags", &MTexture::_tags));
    return list;
}

}  // namespace Generated
