#pragma once

#include "foundation/Str.h"
#include "parser/tree/PointerList.h"

#include <cstdint>
#include <initializer_list>

/// The link of a tree node to its parent, a base of its own so that it stands before the children's list.
template <class T>
struct ParentLink {
    T* m_pParent = nullptr;
};

/// A tree whose nodes, of class T, keep their children in numbered slots. A slot may be empty; no child is owned.
/// The list of children is a base, not a member, so that the small fields of the classes derived from this one fill
/// the bytes that end it instead of a padding of their own: a node is then a word shorter.
template <class T>
class GraphNode : private ParentLink<T>, private PointerList<T> {
public:
    GraphNode() = default;
    GraphNode(const GraphNode&) = delete;
    GraphNode& operator=(const GraphNode&) = delete;
    virtual ~GraphNode() = default;

    T* GetParent() const { return this->m_pParent; }
    /// For a node that belongs to another without taking one of its slots.
    void SetParent(T* parent) { this->m_pParent = parent; }
    int GetChildCount() const { return static_cast<int>(GetChildren().size()); }
    T* GetChild(int index) const { return GetChildren()[index]; }
    const PointerList<T>& GetChildren() const { return *this; }
    bool HasChild(const T* child) const { return GetChildren().contains(child); }

    void AddChild(T* child) { InsertChild(child, GetChildCount()); }

    /// Overwrites a slot; missing slots before it are made empty.
    void AddChild(T* child, int index)
    {
        if (index >= GetChildCount())
            Children().resize(index + 1);
        Children()[index] = child;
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
        Children().Assign(children);
        for (T* child : children)
            Adopt(child);
    }

    void InsertChild(T* child, int index)
    {
        Children().insert(index, child);
        Adopt(child);
    }

    /// For a node with a fixed number of slots, more than a list holds in place; see PointerList::UseStorage.
    void UseSlotStorage(T** storage, std::uint32_t count) { Children().UseStorage(storage, count); }

    /// Later slots move down.
    void RemoveChild(const T* child) { Children().remove(child); }

private:
    PointerList<T>& Children() { return *this; }

    void Adopt(GraphNode* child)
    {
        if (child)
            child->m_pParent = static_cast<T*>(this);
    }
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
