#pragma once
// The interface of every data model: Load reads its properties from one XML element, Save
// appends them to one as attributes. Prepare is a hook no model uses.

#include <pugixml.hpp>

namespace VE {

class ISerializable {
public:
    virtual void Prepare(void* argument) = 0;
    virtual void Save(pugi::xml_node element) const = 0;
    virtual void Load(pugi::xml_node element) = 0;
    // Run-time classes derive from the models and are deleted through their bases.
    virtual ~ISerializable() = default;

protected:
    ISerializable() = default;
    ISerializable(const ISerializable&) = default;
    ISerializable& operator=(const ISerializable&) = default;
};

}  // namespace VE
