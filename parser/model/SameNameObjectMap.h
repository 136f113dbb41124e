#pragma once

#include "foundation/Array.h"
#include "parser/model/ListIndex.h"
#include "parser/model/Name.h"

#include <memory>
#include <vector>

/// Class or namespace definitions by simple name, in the order first met. Of several definitions with one
/// qualified name it keeps the first. It owns none of them.
template <class Def>
class CSameNameObjectMap {
public:
    /// The definitions of one simple name.
    struct List {
        Name* name = nullptr;
        std::vector<Def*> defs;
        ListIndex byQualName;
    };

    void Add(Def& def)
    {
        Name* name = def.GetNameNode()->GetName();
        const auto nameOf = [](const List* list) { return list->name; };
        List* list = m_ListsByName.Find<List>(m_Lists, name, nameOf, ListIndex::AcceptAny);
        if (!list) {
            list = m_Lists.emplace_back(std::make_unique<List>()).get();
            list->name = name;
        }
        AddToList(*list, def);
    }

    /// The number of definitions.
    int GetSize() const { return m_Count; }
    int GetNameCount() const { return static_cast<int>(m_Lists.size()); }
    const std::vector<std::unique_ptr<List>>& GetMap() const { return m_Lists; }

    /// Both append to the array.
    void GetAllNames(Array<Name*>& names) const
    {
        for (const auto& list : m_Lists)
            names.Add(list->name);
    }
    void GetAllValues(Array<Def*>& defs) const
    {
        for (const auto& list : m_Lists)
            for (Def* def : list->defs)
                defs.Add(def);
    }

private:
    void AddToList(List& list, Def& def)
    {
        const auto qualNameOf = [](const Def* listed) { return listed->GetNameNode()->GetQualName(); };
        if (list.byQualName.template Find<Def>(list.defs, qualNameOf(&def), qualNameOf, ListIndex::AcceptAny))
            return;
        list.defs.push_back(&def);
        ++m_Count;
    }

    std::vector<std::unique_ptr<List>> m_Lists;
    ListIndex m_ListsByName;
    int m_Count = 0;
};

/// Walks the names of a `CSameNameObjectMap`. Each of the two getters takes one step.
template <class Def>
class CSameNameObjectMapIterator {
public:
    explicit CSameNameObjectMapIterator(const CSameNameObjectMap<Def>& map) : m_Map(map) {}

    explicit operator bool() const { return m_Next < m_Map.GetNameCount(); }
    Name* GetNextName() { return m_Map.GetMap()[m_Next++]->name; }
    const std::vector<Def*>& GetNextList() { return m_Map.GetMap()[m_Next++]->defs; }

private:
    const CSameNameObjectMap<Def>& m_Map;
    int m_Next = 0;
};
