#pragma once
// Records grouped by a group key (usually the scene GUID): one flat storage per group, made
// when the first record is stored for it or filled by the subclass's LoadGroup, plus an index
// of every record by record key over all groups.
//
// Ownership: the grouped storage holds the only share of each group; a group pointer from
// GetGroup stays valid until Clear or destruction. By-value records are copied into both the
// group and the index; shared pointers are shared; raw pointers are never deleted here.

#include "core/FlatStorage.h"

#include <map>
#include <memory>

namespace VE {

template <class G, class K, class V>
class CGroupedStorage {
public:
    using TGroup = CFlatStorage<K, V>;
    using TGroups = std::map<G, std::shared_ptr<TGroup>>;

    CGroupedStorage() = default;
    CGroupedStorage(const CGroupedStorage&) = delete;
    CGroupedStorage& operator=(const CGroupedStorage&) = delete;

    virtual ~CGroupedStorage() { m_groups.clear(); }

    // Fills one group from its data file, normally through Set.
    virtual bool LoadGroup(const G& group) = 0;

    // Never loads.
    virtual bool Contains(const G& group, const K& key) {
        TGroup* found = GetGroup(group, false, false);
        return found && found->Contains(key);
    }
    virtual bool ContainsKey(const K& key) { return m_index.Contains(key); }
    // A missing group leaves the index untouched; an emptied group stays.
    virtual void Remove(const G& group, const K& key) {
        TGroup* found = GetGroup(group, false, false);
        if (!found) return;
        found->Remove(key);
        m_index.Remove(key);
    }
    // Creates the group when missing, without loading it.
    virtual void Set(const G& group, const K& key, const V& value) {
        GetGroup(group, true, false)->Set(key, value);
        m_index.Set(key, value);
    }
    // An existing group whatever the flags; else a new empty one when create is set; else,
    // when load is set, whatever LoadGroup left behind; else none.
    virtual TGroup* GetGroup(const G& group, bool create, bool load) {
        auto it = m_groups.find(group);
        if (it != m_groups.end()) return it->second.get();
        if (create) {
            auto made = std::make_shared<TGroup>();
            m_groups[group] = made;
            return made.get();
        }
        if (load) {
            LoadGroup(group);
            it = m_groups.find(group);
            if (it != m_groups.end()) return it->second.get();
        }
        return nullptr;
    }
    virtual bool TryGet(const G& group, const K& key, V& value) {
        TGroup* found = GetGroup(group, false, false);
        return found && found->TryGet(key, value);
    }
    virtual bool TryGetByKey(const K& key, V& value) { return m_index.TryGet(key, value); }
    virtual void Clear() {
        m_index.Clear();
        m_groups.clear();
    }

    // The all-groups index and the groups in group-key order, read in place.
    const TGroup& GetIndex() const { return m_index; }
    const TGroups& GetGroups() const { return m_groups; }

private:
    TGroup m_index;
    TGroups m_groups;
};

}  // namespace VE
