/*
 * Keeps a compiled function and calls it directly with the script object as self, without looking
 * it up on the class.
 */
#include "script/ScriptMethod.h"

#include "script/ScriptAnswer.h"
#include "script/ScriptEngine.h"

namespace VE {

void CScriptMethod::Generate(const boost::python::object& scriptClass, const std::string& name,
                             const std::string& text, const std::string& params) {
    m_name = name;
    m_method = GenerateClassMember(scriptClass, name, params, text);
    // None means compilation failed, so a failed repeat also drops the earlier function.
    m_exists = !m_method.is_none();
}

bool CScriptMethod::CallBool(const boost::python::object& scriptObject) const {
    if (!m_exists) return false;
    const CRunningScriptObject running(scriptObject.ptr());
    return AnswerToBool(m_method(scriptObject));
}

}  // namespace VE
