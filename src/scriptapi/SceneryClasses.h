#pragma once
// The parts of the "scenery" module's registration that live in their own files, called by
// the module's entry in its fixed order.

namespace VE::Scripting {

// Class "CWidget": its two attributes and its methods.
void RegisterWidgetClass();

}  // namespace VE::Scripting
