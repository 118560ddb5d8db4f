#pragma once
// A texture definition together with the folder its "textures.xml" lies in, so that its
// picture file can be found. Held by shared pointers in the texture storages.

#include "core/PathTemplate.h"
#include "generated/MTexture.h"

namespace VE {

class CTextureInfo : public Generated::MTexture {
public:
    CTextureInfo() = default;
    explicit CTextureInfo(TPathTemplate folder) : m_folder(std::move(folder)) {}

    // The folder and the file joined by "/": the key of the path index and the picture's path.
    TPathTemplate GetPath() const { return m_folder.Join(file); }

private:
    TPathTemplate m_folder;
};

}  // namespace VE
