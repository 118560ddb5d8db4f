#pragma once
// The text form of a resource shared by the sources.

#include "interfaces/IResourcePack.h"

#include <string>

namespace VE::Internal {

// The resource's bytes as a string; empty when the read delivered nothing. Allocates.
std::string ReadResourceString(IResourcePack& source, const TPathTemplate& path);

}  // namespace VE::Internal
