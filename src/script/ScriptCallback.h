#pragma once
// A named handler slot of a scene: remembers whether the scene's script object had the
// handler when it was bound. The slot keeps no script object: each call is given it again.
// Calls are not guarded: a script error leaves them as boost::python::error_already_set.

#include <boost/python.hpp>

#include <string>
#include <type_traits>

namespace VE {

class CScriptCallback {
public:
    // Looks the handler up once; a missing one leaves the slot unbound and no error pending.
    void Bind(const boost::python::object& scriptObject, const std::string& name);

    // Calls the handler with up to four script objects, dropping its result; nothing when
    // unbound. The handler is looked up on the object afresh on every call.
    template <class... Args>
    void Call(const boost::python::object& scriptObject, const Args&... args) const {
        static_assert(sizeof...(Args) <= 4, "handlers take at most four arguments");
        static_assert((std::is_same_v<Args, boost::python::object> && ...),
                      "convert arguments to script objects first");
        if (m_bound) scriptObject.attr(m_name.c_str())(args...);
    }

    // The handler's answer as the binding library converts it to bool (None and integers
    // convert, other types raise); false when unbound.
    bool CallBool(const boost::python::object& scriptObject, const boost::python::object& argument) const;

    bool IsBound() const { return m_bound; }
    const std::string& GetName() const { return m_name; }

private:
    bool m_bound = false;
    std::string m_name;
};

}  // namespace VE
