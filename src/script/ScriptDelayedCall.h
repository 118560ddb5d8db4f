#pragma once
// Delayed script calls for a scheduler: what a scene's "CallLater" and "CallLaterParam"
// schedule. The calls hold references to script objects: the scheduler that keeps them must
// be cleared or destroyed before the interpreter is finalised.

#include "core/Scheduler.h"

#include <boost/python.hpp>

namespace VE {

// Calls the callable with no arguments, dropping its result; a script error is reported with
// the context "Scene.PyCallLater".
CScheduler::TCall MakeScriptCallLater(const boost::python::object& callable);

// Reads the list when the call runs: 0 to 5 items are passed as positional arguments in
// order; a longer list calls nothing. A script error, also one raised while reading the
// list, is reported with the context "Scene.PyCallLaterParam".
CScheduler::TCall MakeScriptCallLaterParam(const boost::python::object& callable, const boost::python::object& list);

}  // namespace VE
