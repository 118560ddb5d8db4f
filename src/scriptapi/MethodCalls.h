#pragma once
// Calls of script-class methods (w.SetAlphaF(0.5)) without a bound-method object per call.

namespace VE::Scripting {

// The binding library's functions bind to an instance as plain functions do (their __get__
// gives a method of the instance, whose call is the function's with the instance first), so
// the interpreter may pass the instance itself and skip the bound-method object it would make
// per call: the method-descriptor flag on their type says so. Every function of both modules
// shares the type; a second call changes nothing.
void PassInstancesToMethodsDirectly();

}  // namespace VE::Scripting
