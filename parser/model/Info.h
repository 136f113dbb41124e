#pragma once

#include "foundation/Str.h"
#include "parser/model/AOPInfo.h"
#include "parser/model/DbNode.h"
#include "parser/model/ListIndex.h"
#include "parser/model/Name.h"
#include "parser/model/SourceCodePrinter.h"
#include "parser/tree/GraphNode.h"

#include <memory>
#include <vector>

class NodeFuncDef;

/// An entry of the code model, the tree of what a file declares. Entries borrow their children.
class Info : public GraphNode<Info> {
public:
    Info() : Info(*NoName()) {}
    explicit Info(Name& name) : m_pName(&name) {}

    static Name* NoName() { return Name::GetUnnamed(); }

    /// Never null.
    Name* GetName() const { return m_pName; }
    void SetName(Name& name);
    Str GetStrName() const { return m_pName->c_str(); }
    bool HasName() const { return m_pName != NoName(); }
    bool SameName(const Info& other) const { return m_pName == other.m_pName; }

    /// The IsA list of a class holds its bases. Null and an entry already listed are ignored.
    void AddIsA(Info* info);
    int GetIsACount() const { return m_pExtras ? static_cast<int>(m_pExtras->isA.size()) : 0; }
    Info* GetIsARelation(int index) const { return m_pExtras->isA[index]; }

    /// Made at the first request and kept; null for the kinds of entry that have none.
    DbNode* GetDbNode();

    virtual FuncInfo* GetFuncInfo() { return nullptr; }
    virtual ClassInfo* GetClassInfo() { return nullptr; }
    virtual Str AsString() const { return GetStrName(); }

protected:
    /// For an entry that no index lists by name.
    void SetUnlistedName(Name& name) { m_pName = &name; }

    virtual std::unique_ptr<DbNode> CreateDbNode() { return nullptr; }
    void AddChildDbNodes(DbNode& node);

    template <class NodeKind>
    std::unique_ptr<DbNode> CreateNode(const Str& text = Str())
    {
        auto node = std::make_unique<NodeKind>();
        node->SetDbString(text);
        AddChildDbNodes(*node);
        return node;
    }

    template <class NodeKind>
    std::unique_ptr<DbNode> CreateNodeWithName()
    {
        auto node = std::make_unique<NodeKind>(GetStrName());
        AddChildDbNodes(*node);
        return node;
    }

private:
    /// What few entries have is kept out of line.
    struct Extras {
        std::unique_ptr<DbNode> dbNode;
        std::vector<Info*> isA;
    };
    Extras& GetExtras();

    Name* m_pName;
    std::unique_ptr<Extras> m_pExtras;
};

/// A file, namespace or class: its children are the functions in it and, in a built class, the member variables.
class InfoWithMembers : public Info {
public:
    using Info::Info;

    /// The first member that `FuncInfo::Matches`; with null parameters, the first of that name and aspect kind.
    FuncInfo* FindFuncInfo(const Name& name, AOPInfo::AopTypes aopType, const ParamListInfo* params, bool isDestructor,
                           bool isConst = false) const;

    /// Links a definition to the member that declares the same function.
    void SetFuncDef(NodeFuncDef& def);

    /// As in `GraphNode`, but without a walk over all members.
    void AddChildUnique(Info* member);

private:
    ListIndex m_MembersByName;
};

/// Makes an entry of the kind `Entry` print itself through the active printer.
template <class Entry, class Base>
class InfoPrint : public Base {
public:
    using Base::Base;

    Str AsString() const override { return PrintEntry(static_cast<const Entry&>(*this)); }
};
