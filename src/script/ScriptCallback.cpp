/*
 * Bind makes the name key and tests for the handler; calls then pass borrowed pointers to Invoke,
 * self first.
 */
#include "script/ScriptCallback.h"

#include "script/RunningScript.h"
#include "script/ScriptAnswer.h"

namespace VE {

namespace bp = boost::python;

void CScriptCallback::Bind(const bp::object& scriptObject, const std::string& name) {
    m_name = name;
    m_key = bp::object(bp::handle<>(PyUnicode_InternFromString(name.c_str())));
    m_bound = true;
    // The fetched attribute is dropped; an error of any kind while fetching it leaves the slot
    // unbound.
    try {
        const bp::object handler = scriptObject.attr(m_key);
    } catch (const bp::error_already_set&) {
        PyErr_Clear();
        m_bound = false;
    }
}

bool CScriptCallback::CallBool(const bp::object& scriptObject, const bp::object& argument) const {
    if (!m_bound) return false;
    PyObject* const stack[] = {scriptObject.ptr(), argument.ptr()};
    return AnswerToBool(Invoke(stack, 2));
}

// The count includes self, so CallBool passes 2 for one argument. The handle owns the new
// reference and throws on null.
bp::object CScriptCallback::Invoke(PyObject* const* stack, size_t count) const {
    const CRunningScriptObject running(stack[0]);
    // The method is found without making a bound method object.
    return bp::object(bp::handle<>(PyObject_VectorcallMethod(m_key.ptr(), stack, count, nullptr)));
}

}  // namespace VE
