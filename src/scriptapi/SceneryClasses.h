#pragma once
// The parts of the "scenery" module's registration that live in their own files, called by
// the module's entry in its fixed order.

#include <boost/python.hpp>

#include <memory>

namespace VE {
class CAnimatorBase;
class CBaseScene;
}

namespace VE::Scripting {

// Class "CWidget": its two attributes and its methods.
void RegisterWidgetClass();
// Class "CTextWidget".
void RegisterTextWidgetClass();
// "AddEnvelopeAnimator" to "AddParticles".
void RegisterAnimatorFunctions();
// "CAnimatorBase" to "CDistortAnimator".
void RegisterAnimatorClasses();

// A scene reference as the most derived of the script's scene classes (the game's own scene
// kinds are not registered and would show as the class of the static type); None for none.
boost::python::object SceneObject(CBaseScene* scene);

// The script's ownership of an animator object, handed over; none when the script does not
// own it. Raises an argument error for an object that is no animator.
std::shared_ptr<CAnimatorBase> TakeScriptAnimator(const boost::python::object& animator);

}  // namespace VE::Scripting
