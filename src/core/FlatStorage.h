#pragma once
// The basic keyed store of records: one ordered map from key to value behind a virtual
// interface, so a subclass can change how records are loaded or stored unnoticed.
//
// Ownership: the storage owns its entries. By-value records die with their entry; shared
// pointers release their share; raw pointers (quests) are never deleted here, their owner
// deletes them. Walking the entries (begin/end) bypasses the virtual operations.

#include "core/PathTemplate.h"

#include <cstdint>
#include <map>

namespace VE {

template <class K, class V>
class CFlatStorage {
public:
    using TMap = std::map<K, V>;
    using const_iterator = typename TMap::const_iterator;

    CFlatStorage() = default;
    CFlatStorage(const CFlatStorage&) = default;
    CFlatStorage& operator=(const CFlatStorage&) = default;

    // The template's body loads nothing; named subclasses read their data files.
    virtual bool Load(const TPathTemplate& /*path*/) { return true; }
    virtual ~CFlatStorage() = default;

    virtual bool Contains(const K& key) const { return m_map.count(key) != 0; }
    virtual void Remove(const K& key) { m_map.erase(key); }
    // Remove-then-insert through the virtual interface: exactly one entry, a copy of value.
    virtual void Set(const K& key, const V& value) {
        if (Contains(key)) Remove(key);
        m_map[key] = value;
    }
    // Leaves value untouched when the key is missing.
    virtual bool TryGet(const K& key, V& value) const {
        auto it = m_map.find(key);
        if (it == m_map.end()) return false;
        value = it->second;
        return true;
    }
    virtual int32_t Count() const { return int32_t(m_map.size()); }
    virtual V CreateValue() { return V(); }
    virtual void Clear() { m_map.clear(); }

    // Entries in key order, read in place.
    const_iterator begin() const { return m_map.begin(); }
    const_iterator end() const { return m_map.end(); }

private:
    TMap m_map;
};

}  // namespace VE
