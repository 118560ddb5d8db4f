#pragma once
// A table of kinds: one row per kind, from the kind's key (a widget subclass name, a scene
// type, an animator type) to the maker of its objects. The rows of a kind are set where the
// kind lives; a later row for the same key replaces the earlier one, which is how a game
// layer puts its own classes in the engine's place. A key without a row gets the table's
// fallback, or nothing when the table has none.
//
// Ownership: the table owns its makers; what a maker makes belongs to the caller. Main
// thread only.

#include <functional>
#include <map>
#include <utility>

namespace VE {

template <class TKey, class TProduct, class... TArgs>
class CKindTable {
public:
    using TMaker = std::function<TProduct(TArgs...)>;

    explicit CKindTable(TMaker fallback = {}) : m_fallback(std::move(fallback)) {}

    // Adds the key's row, or replaces it.
    void Set(const TKey& key, TMaker maker) { m_rows[key] = std::move(maker); }
    // A new object of the key's kind: the row's, else the fallback's; an empty product when
    // neither makes one.
    TProduct Make(const TKey& key, TArgs... args) const {
        const auto row = m_rows.find(key);
        const TMaker& maker = row != m_rows.end() ? row->second : m_fallback;
        return maker ? maker(std::forward<TArgs>(args)...) : TProduct();
    }

private:
    std::map<TKey, TMaker> m_rows;
    TMaker m_fallback;
};

}  // namespace VE
