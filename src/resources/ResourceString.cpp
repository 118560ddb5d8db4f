/*
 * Reads a whole resource into a string whose length comes from the reported size, so zero bytes
 * inside the resource are kept.
 */
#include "resources/ResourceString.h"

namespace VE::Internal {

std::string ReadResourceString(IResourcePack& source, const TPathTemplate& path) {
    TResourceBuffer buffer;
    uint32_t size = 0;
    source.GetResource(path, buffer, size);
    if (!buffer || size == 0) return std::string();
    return std::string(reinterpret_cast<const char*>(buffer.get()), size);
}

}  // namespace VE::Internal
