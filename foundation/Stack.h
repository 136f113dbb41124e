#pragma once

#include "foundation/Array.h"

/// Last in, first out. Indices and the range `for` run from the bottom to the top.
template <class T>
class Stack : private Array<T> {
public:
    void Push(const T& value) { this->Add(value); }

    /// Pop and Top need a stack that is not empty.
    T Pop()
    {
        T top = std::move(GetAt(GetSize() - 1));
        this->RemoveAt(GetSize() - 1);
        return top;
    }
    const T& Top() const { return GetAt(GetSize() - 1); }

    using Array<T>::GetAt;
    using Array<T>::GetSize;
    using Array<T>::IsEmpty;
    using Array<T>::RemoveAll;
    using Array<T>::begin;
    using Array<T>::end;
};
