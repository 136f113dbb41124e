#pragma once

#include "parser/model/Name.h"

#include <memory>
#include <unordered_map>
#include <vector>

/// Finds the first match in a list of pointers that only grows at its end. A short list is walked; a long one
/// gets a hash table when it is first searched, so the many small or never searched lists cost one null pointer.
class ListIndex {
public:
    /// The first item with `keyOf(item) == key` that `accepts` takes, or null.
    template <class Item, class List, class KeyOf, class Accepts>
    Item* Find(const List& list, const void* key, KeyOf keyOf, Accepts accepts) const
    {
        if (list.end() - list.begin() <= kLongestWalk)
            return Walk<Item>(list, key, keyOf, accepts);

        if (!m_pTable)
            m_pTable = std::make_unique<Table>();
        for (int& next = m_pTable->indexed; list.begin() + next != list.end(); ++next)
            m_pTable->positions[keyOf(Get(list.begin()[next]))].push_back(next);

        const auto found = m_pTable->positions.find(key);
        if (found == m_pTable->positions.end())
            return nullptr;
        for (const int position : found->second)
            if (Item* item = Get(list.begin()[position]); keyOf(item) == key && accepts(item))
                return item;
        return nullptr;
    }

    /// `Find` by `GetName()`, which may have changed since the item was indexed.
    template <class Item, class List, class Accepts>
    Item* FindByName(const List& list, const Name* name, Accepts accepts) const
    {
        if (!name)
            return nullptr;
        const auto nameOf = [](const Item* item) { return item ? item->GetName() : nullptr; };
        return name->IsRenameTarget() ? Walk<Item>(list, name, nameOf, accepts)
                                      : Find<Item>(list, name, nameOf, accepts);
    }

    static bool AcceptAny(const void* /*item*/) { return true; }

private:
    static constexpr int kLongestWalk = 32;

    struct Table {
        std::unordered_map<const void*, std::vector<int>> positions;
        int indexed = 0;
    };

    template <class Item>
    static Item* Get(Item* pointer)
    {
        return pointer;
    }
    template <class Item>
    static Item* Get(const std::unique_ptr<Item>& pointer)
    {
        return pointer.get();
    }

    template <class Item, class List, class KeyOf, class Accepts>
    static Item* Walk(const List& list, const void* key, KeyOf keyOf, Accepts accepts)
    {
        for (const auto& pointer : list)
            if (Item* item = Get(pointer); keyOf(item) == key && accepts(item))
                return item;
        return nullptr;
    }

    mutable std::unique_ptr<Table> m_pTable;
};
