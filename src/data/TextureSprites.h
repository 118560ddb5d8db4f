#pragma once
// Ready sprites for texture definitions found by their picture's path. Every call makes a
// new sprite that loads its picture and makes its own texture; nothing is cached here.

#include "core/PathTemplate.h"

#include <memory>

namespace VE {

class ISprite;

// Through the scene textures; empty when the path (lower-cased) has no definition, or there
// is no application yet. I/O.
std::shared_ptr<ISprite> GetTextureSprite(const TPathTemplate& path);
// Through the inventory-item textures; empty when the path has no definition. I/O.
std::shared_ptr<ISprite> GetItemTextureSprite(const TPathTemplate& path);

}  // namespace VE
