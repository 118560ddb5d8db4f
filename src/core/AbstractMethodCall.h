#pragma once
// Thrown by an interface operation that a class does not implement.

#include <exception>

namespace VE {

class XAbstractMethodCall : public std::exception {
public:
    const char* what() const noexcept override { return "XAbstractMethodCall"; }
};

}  // namespace VE
