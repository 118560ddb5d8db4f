#pragma once
// Records kept in a tree of nodes: each node owns its record and its children, the root holds
// no record. The inventory items use it, since their files nest items inside items.

#include "core/PathTemplate.h"

#include <vector>

namespace VE {

template <class K, class V>
class CTreeNode {
public:
    CTreeNode() = default;
    CTreeNode(const CTreeNode&) = delete;
    CTreeNode& operator=(const CTreeNode&) = delete;
    virtual ~CTreeNode() { Clear(); }

    // Depth-first, pre-order, children in the order they were appended; every node is visited
    // until a match, there is no index.
    CTreeNode* Find(K uid) {
        if (value && value->uid == uid) return this;
        for (CTreeNode* child : children) {
            if (CTreeNode* found = child->Find(uid)) return found;
        }
        return nullptr;
    }
    // Deletes the record, then the children from the front, each with its own subtree.
    void Clear() {
        delete value;
        value = nullptr;
        while (!children.empty()) {
            delete children.front();
            children.erase(children.begin());
        }
    }
    // Takes ownership of the child and makes this node its parent.
    CTreeNode* AppendChild(V* record) {
        auto* node = new CTreeNode();
        node->value = record;
        node->parent = this;
        children.push_back(node);
        return node;
    }

    std::vector<CTreeNode*> children;  // owned
    CTreeNode* parent = nullptr;       // not owned
    V* value = nullptr;                // owned; none for a root
};

template <class K, class V>
class CTreeStorage {
public:
    CTreeStorage() = default;
    CTreeStorage(const CTreeStorage&) = delete;
    CTreeStorage& operator=(const CTreeStorage&) = delete;
    virtual ~CTreeStorage() { m_root.Clear(); }

    // Adds the records of one data file to the tree.
    virtual bool Load(const TPathTemplate& path) = 0;

    CTreeNode<K, V>& GetRoot() { return m_root; }
    const CTreeNode<K, V>& GetRoot() const { return m_root; }

private:
    CTreeNode<K, V> m_root;
};

}  // namespace VE
