/*
 * Sets a Python RuntimeError, then throws Boost.Python's exception, so control never returns to
 * the caller.
 */
#include "scriptapi/ScriptRef.h"

namespace VE::Scripting {

void RaiseObjectGone() {
    PyErr_SetString(PyExc_RuntimeError,
                    "the engine object of this reference is gone (widget removed, scene unloaded or animator ended)");
    boost::python::throw_error_already_set();
}

}  // namespace VE::Scripting
