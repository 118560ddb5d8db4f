#pragma once
// Keyword arguments of the script functions that build animators.

#include <boost/python.hpp>

namespace VE {

// The keyword's value converted; a missing keyword raises KeyError and a value of another
// type TypeError in the calling script (boost::python::error_already_set). The message is
// our own: the binding library's names the C++ type through a cache it never frees.
template <class T>
T Keyword(const boost::python::dict& keywords, const char* name) {
    const boost::python::object value = keywords[name];
    boost::python::extract<T> converted(value);
    if (!converted.check()) {
        PyErr_Format(PyExc_TypeError, "keyword '%s' cannot take a value of type %s", name, Py_TYPE(value.ptr())->tp_name);
        boost::python::throw_error_already_set();
    }
    return converted();
}

}  // namespace VE
