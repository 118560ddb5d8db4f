#include "script/ScriptCallback.h"

namespace VE {

void CScriptCallback::Bind(const boost::python::object& scriptObject, const std::string& name) {
    m_name = name;
    m_bound = true;
    try {
        const boost::python::object handler = scriptObject.attr(m_name.c_str());
    } catch (const boost::python::error_already_set&) {
        PyErr_Clear();
        m_bound = false;
    }
}

bool CScriptCallback::CallBool(const boost::python::object& scriptObject,
                               const boost::python::object& argument) const {
    if (!m_bound) return false;
    return boost::python::extract<bool>(scriptObject.attr(m_name.c_str())(argument))();
}

}  // namespace VE
