#pragma once
// The parts of the "ve" module's registration that live in their own files, called by the
// module's entry in its fixed order.

namespace VE::Scripting {

// "PyAppLogger", "Angle", "Vec2f", "Vec2I32" and the function "GetMouse".
void RegisterValueClasses();
// "TColor".
void RegisterColorClass();

}  // namespace VE::Scripting
