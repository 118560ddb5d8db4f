#include "script/ScriptAnswer.h"

#include <string>

namespace VE {

bool AnswerToBool(const boost::python::object& answer) {
    const boost::python::extract<bool> truth(answer);
    if (truth.check()) return truth();
    // The library's own failure message demangles the C++ type name into a cache that is
    // never freed; the message is the same.
    const std::string message =
        std::string("No registered converter was able to produce a C++ rvalue of type bool from this Python "
                    "object of type ") +
        Py_TYPE(answer.ptr())->tp_name;
    PyErr_SetString(PyExc_TypeError, message.c_str());
    boost::python::throw_error_already_set();
    return false;
}

}  // namespace VE
