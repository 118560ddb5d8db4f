#pragma once
// The one exception of the XML data layer: models throw it for values they cannot accept,
// and the loaders catch it and log its message.

#include <stdexcept>
#include <string>

namespace VE {

class XXmlError : public std::runtime_error {
public:
    explicit XXmlError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace VE
