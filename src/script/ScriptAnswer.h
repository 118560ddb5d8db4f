#pragma once
// A handler's answer as a truth value, by the binding library's rule for bool: None is
// false, integers and booleans give their truth, any other type raises a TypeError
// (thrown as boost::python::error_already_set).

#include <boost/python.hpp>

namespace VE {

bool AnswerToBool(const boost::python::object& answer);

}  // namespace VE
