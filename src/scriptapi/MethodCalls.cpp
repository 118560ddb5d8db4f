/*
 * Reaches the wrapper type through one throwaway function object; the flag outlives that object.
 */
#include "scriptapi/MethodCalls.h"

#include <boost/python.hpp>

namespace VE::Scripting {

namespace {

void Nothing() {}

}  // namespace

void PassInstancesToMethodsDirectly() {
    Py_TYPE(boost::python::make_function(&Nothing).ptr())->tp_flags |= Py_TPFLAGS_METHOD_DESCRIPTOR;
}

}  // namespace VE::Scripting
