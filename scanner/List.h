#pragma once

#include <memory>

namespace Tavik {

class List;

/// The links of a token in its List. A list deletes and copies its elements as tokens, so that tokens, which are most
/// of a build's memory, need no table of virtual functions.
class ListElement {
public:
    List* belonging_to() const { return m_pList; }

protected:
    ListElement() = default;
    /// A copy is in no list.
    ListElement(const ListElement& /*other*/) {}
    ListElement& operator=(const ListElement&) = delete;
    ~ListElement() = default;

private:
    friend class List;

    List* m_pList = nullptr;
    ListElement* m_pNext = nullptr;
    ListElement* m_pPrev = nullptr;
};

/// An intrusive doubly linked list that owns its elements, which are tokens. Positions and bounds are elements of this
/// list, and both bounds belong to a range; an element that is linked in must be in no list.
class List {
public:
    List() = default;
    List(const List& other) { *this += other; }
    List& operator=(const List& other);
    ~List() { clear(); }

    ListElement* first() const { return m_pFirst; }
    ListElement* last() const { return m_pLast; }
    bool empty() const { return !m_pFirst; }
    static ListElement* next(const ListElement* element) { return element->m_pNext; }
    static ListElement* prev(const ListElement* element) { return element->m_pPrev; }

    void append(ListElement* element) { link(m_pLast, element, nullptr); }
    void prepend(ListElement* element) { link(nullptr, element, m_pFirst); }
    /// Links the element after the position; a null position stands for the front.
    void insert(ListElement* position, ListElement* element);
    /// Unlinks the element and leaves it to the caller.
    void remove(ListElement* element);
    void clear();

    /// Moves a range to the end of the target. A null `to` means `from` alone.
    void cut(List& target, ListElement* from, ListElement* to = nullptr);
    /// Deletes a range. A null `to` means `from` alone.
    void kill(ListElement* from, ListElement* to = nullptr);
    /// Duplicates a range. A null bound stands for that end of the list.
    std::unique_ptr<List> copy(const ListElement* from = nullptr, const ListElement* to = nullptr) const;

    /// Inserts duplicates of the other list's elements after, or before, the position.
    void paste(ListElement* position, const List& other);
    void paste_before(ListElement* position, const List& other) { paste(prev(position), other); }
    /// Takes over the other list's elements after, or before, the position.
    void move(ListElement* position, List& other);
    void move_before(ListElement* position, List& other) { move(prev(position), other); }

    List& operator+=(const List& other);
    List operator+(const List& other) const;

private:
    void link(ListElement* before, ListElement* element, ListElement* after)
    {
        element->m_pList = this;
        element->m_pPrev = before;
        element->m_pNext = after;
        (before ? before->m_pNext : m_pFirst) = element;
        (after ? after->m_pPrev : m_pLast) = element;
    }

    ListElement* m_pFirst = nullptr;
    ListElement* m_pLast = nullptr;
};

} // namespace Tavik
