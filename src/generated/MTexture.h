#pragma once
// A texture definition ("Texture" elements of "textures.xml"): a picture file with its
// pixel size, storage format and flags.

#include "core/Guid.h"
#include "generated/PropertyList.h"

#include <string>

namespace Generated {

// Storage format; only "jpg24" changes anything: such pictures are drawn without blending.
enum class Format : int32_t { Jpg24, Jpg24Alpha8, Dxt1, Dxt3, Dxt5 };

class MTexture : public VE::TGeneratedModel<MTexture> {
public:
    static const VE::IPropertyList<MTexture>& Properties();

    VE::GuidT<VE::GUID_TEXTURE> uid;
    std::string file;  // relative to the definition's folder; the extension may be left out
    VE::TIntPair rawsz{0, 0};
    VE::TIntPair resize{0, 0};
    VE::TIntPair border{0, 0};
    bool text = false;
    bool mip = false;
    bool prmlt = true;
    Format format = Format::Jpg24;  // required in the file
    std::string _title;
    std::string _doc;
    VE::TTagSet _tags;
};

}  // namespace Generated
