#pragma once
// Lets a holder outside the owner's ownership (a script's reference to a widget, scene or
// animator) learn that the object is gone without keeping it alive. The token is made on the
// first Watch, so objects nobody watches pay one null pointer. A copy of the object is a new
// object: its token starts afresh.

#include <memory>

namespace VE {

class CLifeToken {
public:
    CLifeToken() = default;
    CLifeToken(const CLifeToken&) {}
    CLifeToken& operator=(const CLifeToken&) { return *this; }

    // Expires when the object holding this token is destroyed.
    std::weak_ptr<const void> Watch() const {
        if (!m_alive) m_alive = std::make_shared<char>();
        return m_alive;
    }

private:
    mutable std::shared_ptr<char> m_alive;
};

}  // namespace VE
