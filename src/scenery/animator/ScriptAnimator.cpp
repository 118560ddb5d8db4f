/*
 * Adds the script text to what the base loads; a record without one gives an empty text.
 */
#include "scenery/animator/ScriptAnimator.h"

namespace VE {

void CScriptAnimator::Load(pugi::xml_node element) {
    CAnimatorBase::Load(element);
    m_scriptText = element.child("ScriptEffect").text().as_string();
}

}  // namespace VE
