/*
 * Edits a doubly linked list that owns its tokens, keeping the first and last pointers in step
 * with the links. Copying and concatenation end in paste, which duplicates the source into a
 * temporary list and lets move relink the duplicates one by one. Ranges go through cut, and kill
 * cuts into a local list whose destructor deletes the elements.
 */
#include "scanner/List.h"

#include "scanner/Token.h"

namespace Tavik {

List& List::operator=(const List& other)
{
    if (this != &other) {
        clear();
        *this += other;
    }
    return *this;
}

void List::insert(ListElement* position, ListElement* element)
{
    link(position, element, position ? next(position) : m_pFirst);
}

void List::remove(ListElement* element)
{
    (element->m_pPrev ? element->m_pPrev->m_pNext : m_pFirst) = element->m_pNext;
    (element->m_pNext ? element->m_pNext->m_pPrev : m_pLast) = element->m_pPrev;
    element->m_pList = nullptr;
    element->m_pPrev = element->m_pNext = nullptr;
}

void List::clear()
{
    while (ListElement* element = m_pFirst) {
        remove(element);
        delete static_cast<Token*>(element);
    }
}

void List::cut(List& target, ListElement* from, ListElement* to)
{
    for (ListElement* element = from; element;) {
        // The follower is read before remove clears the element's links. A `to` that is not met
        // from `from` onwards makes the range run to the end of the list.
        ListElement* following = !to || element == to ? nullptr : next(element);
        remove(element);
        target.append(element);
        element = following;
    }
}

void List::kill(ListElement* from, ListElement* to)
{
    List doomed;
    cut(doomed, from, to);
}

std::unique_ptr<List> List::copy(const ListElement* from, const ListElement* to) const
{
    auto copies = std::make_unique<List>();
    for (const ListElement* element = from ? from : m_pFirst; element; element = next(element)) {
        copies->append(static_cast<const Token*>(element)->duplicate());
        if (element == to)
            break;
    }
    return copies;
}

void List::paste(ListElement* position, const List& other)
{
    // The duplicates are complete before the first one is linked, so adding a list to itself ends.
    move(position, *other.copy());
}

void List::move(ListElement* position, List& other)
{
    while (ListElement* element = other.first()) {
        other.remove(element);
        insert(position, element);
        position = element;
    }
}

List& List::operator+=(const List& other)
{
    paste(m_pLast, other);
    return *this;
}

List List::operator+(const List& other) const
{
    List sum(*this);
    sum += other;
    return sum;
}

} // namespace Tavik
