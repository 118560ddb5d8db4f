#pragma once
// A holder of one current state of an owner, advanced step by step; the application's
// crossfade runs as such states.
//
// Ownership: the holder owns its state. A state replaced while its own Update runs stays
// alive until that Update has returned, and does nothing after the replacement.

#include <memory>
#include <vector>

namespace VE {

namespace Internal {

template <class Owner>
class IState {
public:
    virtual void OnEnter(Owner& owner) = 0;
    virtual void OnExit(Owner& owner) = 0;
    // True while the state goes on.
    virtual bool Update(Owner& owner) = 0;
    virtual ~IState() = default;
};

}  // namespace Internal

template <class Owner>
class CStateMachine {
public:
    using TState = Internal::IState<Owner>;

    explicit CStateMachine(Owner& owner) : m_owner(owner) {}
    CStateMachine(const CStateMachine&) = delete;
    CStateMachine& operator=(const CStateMachine&) = delete;

    // Exits the current state, then enters the new one (none clears the holder).
    void SetState(std::unique_ptr<TState> state) {
        if (m_current) {
            m_current->OnExit(m_owner);
            m_retired.push_back(std::move(m_current));
        }
        m_current = std::move(state);
        if (m_current) m_current->OnEnter(m_owner);
        if (!m_updating) m_retired.clear();
    }

    // One step: when the state answers that it has ended, the state now current (the same
    // or its replacement) gets one more step, and when that ends too the holder is cleared,
    // unless that second step replaced its own state: the newest state is never dropped
    // unstarted (a scene switched in by a fade-out may ask for the next fade-out at once).
    void Update() {
        if (!m_current) return;
        m_updating = true;
        bool going = m_current->Update(m_owner);
        TState* second = nullptr;
        if (!going && m_current) {
            second = m_current.get();
            going = second->Update(m_owner);
        }
        m_updating = false;
        if (!going && m_current.get() == second) SetState(nullptr);
        m_retired.clear();
    }

    bool HasState() const { return m_current != nullptr; }

private:
    Owner& m_owner;
    std::unique_ptr<TState> m_current;
    std::vector<std::unique_ptr<TState>> m_retired;
    bool m_updating = false;
};

}  // namespace VE
