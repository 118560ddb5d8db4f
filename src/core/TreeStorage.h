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
    // until a match, there is no index. A work stack instead of recursion: the nesting depth
    // is the data file's to choose.
    CTreeNode* Find(K uid) {
        std::vector<CTreeNode*> work{this};
        while (!work.empty()) {
            CTreeNode* node = work.back();
            work.pop_back();
            if (node->value && node->value->uid == uid) return node;
            work.insert(work.end(), node->children.rbegin(), node->children.rend());
        }
        return nullptr;
    }
    // Deletes the record, then the children from the front, each with its own subtree (in
    // pre-order, without recursion).
    void Clear() {
        delete value;
        value = nullptr;
        std::vector<CTreeNode*> work(children.rbegin(), children.rend());
        children.clear();
        while (!work.empty()) {
            CTreeNode* node = work.back();
            work.pop_back();
            delete node->value;
            node->value = nullptr;
            work.insert(work.end(), node->children.rbegin(), node->children.rend());
            node->children.clear();
            delete node;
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
