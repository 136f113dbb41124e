#pragma once

#include "foundation/Str.h"
#include "parser/tree/PointerList.h"

#include <cstdint>
#include <initializer_list>

/// A tree whose nodes, of class T, keep their children in numbered slots. A slot may be empty; no child is owned.
template <class T>
class GraphNode {
public:
    GraphNode() = default;
    GraphNode(const GraphNode&) = delete;
    GraphNode& operator=(const GraphNode&) = delete;
    virtual ~GraphNode() = default;

    T* GetParent() const { return m_pParent; }
    /// For a node that belongs to another without taking one of its slots.
    void SetParent(T* parent) { m_pParent = parent; }
    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    T* GetChild(int index) const { return m_Children[index]; }
    const PointerList<T>& GetChildren() const { return m_Children; }
    bool HasChild(const T* child) const { return m_Children.contains(child); }

    void AddChild(T* child) { InsertChild(child, GetChildCount()); }

    /// Overwrites a slot; missing slots before it are made empty.
    void AddChild(T* child, int index)
    {
        if (index >= GetChildCount())
            m_Children.resize(index + 1);
        m_Children[index] = child;
        Adopt(child);
    }

    void AddChildUnique(T* child)
    {
        if (!HasChild(child))
            AddChild(child);
    }

protected:
    void SetChildren(std::initializer_list<T*> children)
    {
        m_Children.Assign(children);
        for (T* child : children)
            Adopt(child);
    }

    void InsertChild(T* child, int index)
    {
        m_Children.insert(index, child);
        Adopt(child);
    }

    /// For a node with a fixed number of slots, more than a list holds in place; see PointerList::UseStorage.
    void UseSlotStorage(T** storage, std::uint32_t count) { m_Children.UseStorage(storage, count); }

    /// Later slots move down.
    void RemoveChild(const T* child) { m_Children.remove(child); }

private:
    void Adopt(GraphNode* child)
    {
        if (child)
            child->m_pParent = static_cast<T*>(this);
    }

    PointerList<T> m_Children;
    T* m_pParent = nullptr;
};

/// A tree node that prints as its children.
template <class T>
class PrintableGraphNode : public GraphNode<T> {
public:
    void SetChildSeparator(char separator) { m_Separator = separator; }

    virtual Str AsString() const { return PrintChilds(); }
    virtual Str PrintChilds() const { return PrintChilds(0, this->GetChildCount()); }

    /// Both bounds count. The separator precedes every printed slot but slot 0.
    virtual Str PrintChilds(int from, int to) const
    {
        Str text;
        for (int i = from; i <= to && i < this->GetChildCount(); ++i) {
            const T* child = this->GetChild(i);
            if (child && i > 0)
                text << m_Separator;
            if (child)
                text << child->AsString();
        }
        return text;
    }

private:
    char m_Separator = ' ';
};
