#pragma once
// A named handler slot of a scene: remembers whether the scene's script object had the
// handler when it was bound. The slot keeps no script object: each call is given it again,
// and the handler is looked up on it afresh. Calls are not guarded: a script error leaves
// them as boost::python::error_already_set. While a call runs, the script object's code runs
// (CRunningScriptObject).

#include <boost/python.hpp>

#include <string>
#include <type_traits>

namespace VE {

class CScriptCallback {
public:
    // Looks the handler up once; a missing one leaves the slot unbound and no error pending.
    void Bind(const boost::python::object& scriptObject, const std::string& name);

    // Calls the handler with up to four script objects, dropping its result; nothing when
    // unbound. Per frame for some handlers: no allocation of its own.
    template <class... Args>
    void Call(const boost::python::object& scriptObject, const Args&... args) const {
        static_assert(sizeof...(Args) <= 4, "handlers take at most four arguments");
        static_assert((std::is_same_v<Args, boost::python::object> && ...),
                      "convert arguments to script objects first");
        if (!m_bound) return;
        PyObject* const stack[] = {scriptObject.ptr(), args.ptr()...};
        Invoke(stack, 1 + sizeof...(Args));
    }

    // The handler's answer as the binding library converts it to bool (None and integers
    // convert, other types raise); false when unbound.
    bool CallBool(const boost::python::object& scriptObject, const boost::python::object& argument) const;

    bool IsBound() const { return m_bound; }
    const std::string& GetName() const { return m_name; }

private:
    // Calls the method named by the slot on stack[0] with the rest of the stack.
    boost::python::object Invoke(PyObject* const* stack, size_t count) const;

    bool m_bound = false;
    std::string m_name;
    boost::python::object m_key;  // the name as an interned script string, made once by Bind
};

}  // namespace VE
