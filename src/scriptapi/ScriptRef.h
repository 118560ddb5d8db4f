#pragma once
// What a script holds of a widget, scene or animator: the holder type of their script classes.
//
// A reference to an object the engine owns (a widget of a scene, the scene of a layer, an
// animator of a widget) watches the object's life token and never keeps it alive: once the
// object is gone, any use from the script raises RuntimeError instead of reaching freed
// memory. An object that a script made or received as new is owned by its reference until the
// script hands it to the engine (AddCustomAnimator); from then on the reference only watches,
// so the object always has exactly one owner.

#include <boost/python.hpp>

#include <memory>
#include <utility>

namespace VE::Scripting {

// Raises RuntimeError in the calling script (boost::python::error_already_set).
[[noreturn]] void RaiseObjectGone();

template <class T>
class TScriptRef {
public:
    using element_type = T;

    TScriptRef() = default;
    // A reference to an object the engine owns; null gives None in the script.
    static TScriptRef Watch(T* object) {
        TScriptRef ref;
        ref.m_object = object;
        if (object) ref.m_alive = object->GetLifeToken().Watch();
        return ref;
    }
    // The script's own object.
    static TScriptRef Own(std::shared_ptr<T> object) {
        TScriptRef ref;
        ref.m_object = object.get();
        ref.m_owned = std::move(object);
        return ref;
    }
    // A reference to a base of the same object.
    template <class U>
    TScriptRef(const TScriptRef<U>& other) : m_object(other.m_object), m_owned(other.m_owned), m_alive(other.m_alive) {}

    // The object; raises when the engine has destroyed it. Called for every argument and self.
    T* get() const {
        if (!m_owned && m_object && m_alive.expired()) RaiseObjectGone();
        return m_object;
    }
    // The script's ownership for the engine to take over; the reference goes on watching.
    // None when the script does not own the object (the engine owns it already).
    std::shared_ptr<T> HandOver() {
        if (m_owned) m_alive = m_object->GetLifeToken().Watch();
        return std::exchange(m_owned, nullptr);
    }

private:
    template <class U>
    friend class TScriptRef;

    T* m_object = nullptr;
    std::shared_ptr<T> m_owned;
    std::weak_ptr<const void> m_alive;
};

// How the binding library reaches the object of a holder.
template <class T>
T* get_pointer(const TScriptRef<T>& ref) {
    return ref.get();
}

// Results of engine queries as script references.
template <class T>
TScriptRef<T> WatchRef(T* object) {
    return TScriptRef<T>::Watch(object);
}

// Script constructor of a class whose objects the script then owns.
template <class T>
TScriptRef<T> NewOwned() {
    return TScriptRef<T>::Own(std::make_shared<T>());
}

}  // namespace VE::Scripting
