/*
 * Wraps script callables in closures that hold their own references and run under GuardScriptCall,
 * so a script error does not reach the scheduler.
 */
#include "script/ScriptDelayedCall.h"

#include "script/ScriptError.h"

namespace VE {

namespace bp = boost::python;

namespace {
constexpr Py_ssize_t kMostArguments = 5;
}

CScheduler::TCall MakeScriptCallLater(const bp::object& callable) {
    return [callable] { GuardScriptCall("Scene.PyCallLater", [&] { callable(); }); };
}

CScheduler::TCall MakeScriptCallLaterParam(const bp::object& callable, const bp::object& list) {
    return [callable, list] {
        GuardScriptCall("Scene.PyCallLaterParam", [&] {
            const Py_ssize_t count = bp::len(list);
            if (count > kMostArguments) return;
            const bp::tuple arguments(list);
            // The handle releases the result and throws on null, which brings a raised error to
            // the guard.
            bp::handle<> result(PyObject_CallObject(callable.ptr(), arguments.ptr()));
        });
    };
}

}  // namespace VE
