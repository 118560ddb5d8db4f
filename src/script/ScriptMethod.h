#pragma once
// A record's script text compiled into a function named after the record (see
// GenerateClassMember). The record keeps it for its life; copies share the function.
// Calls are not guarded: a script error leaves them as boost::python::error_already_set.
// While a call runs, its self's code runs (CRunningScriptObject).

#include "script/RunningScript.h"

#include <boost/python.hpp>

#include <string>
#include <type_traits>

namespace VE {

class CScriptMethod {
public:
    // Stores the name and compiles the text, with the parameter list after self, against the
    // class; a text that does not compile is logged and leaves the method absent.
    void Generate(const boost::python::object& scriptClass, const std::string& name, const std::string& text,
                  const std::string& params = "");

    // Calls the function with one to five script objects (the first is the scene's script
    // object, the function's self), dropping its result; nothing when no function exists.
    template <class... Args>
    void Call(const boost::python::object& self, const Args&... args) const {
        static_assert(sizeof...(Args) <= 4, "methods take one to five arguments");
        static_assert((std::is_same_v<Args, boost::python::object> && ...),
                      "convert arguments to script objects first");
        if (!m_exists) return;
        const CRunningScriptObject running(self.ptr());
        m_method(self, args...);
    }

    // The function's answer converted to bool by the binding library's rule; false when no
    // function exists.
    bool CallBool(const boost::python::object& scriptObject) const;

    bool Exists() const { return m_exists; }
    const std::string& GetName() const { return m_name; }

private:
    bool m_exists = false;
    boost::python::object m_method;
    std::string m_name;
};

}  // namespace VE
