#pragma once

#include "parser/model/AccessTypes.h"
#include "parser/tree/NodeTemplateDef.h"
#include "parser/tree/ParsePool.h"

class NodeClassDef;

/// One entry of a base list, such as `public virtual ns::B<int>`.
class NodeBaseClass : public Node, public FirstAndLastToken {
public:
    /// The entry ends with the name until it is told better.
    NodeBaseClass(Tavik::CTokens accessKind, Tavik::Token* first, NodeID& name);

    /// The access that holds, whether a word says it or not.
    AccessTypes GetAccessType() const { return m_Access; }
    bool HasAccessWord() const;
    bool IsVirtual() const;

    NodeID* GetID() const { return Slot<NodeID>(kNameSlot); }
    NodeTempleInstanceDef* GetTemplDef() const { return Slot<NodeTempleInstanceDef>(kArgumentsSlot); }
    void SetTemplDef(NodeTempleInstanceDef& arguments) { AddChild(&arguments, kArgumentsSlot); }

    /// The base as written, without access word and `virtual`: "ns::B<int>".
    Str AsString() const override { return CodeOf({GetID()->GetFirstToken(), GetLastToken()}); }
    /// Takes one comma along, or the ":" with the only entry.
    void DeleteTokens() override;

private:
    enum { kNameSlot, kArgumentsSlot };

    AccessTypes m_Access;
};

/// The base list of a class.
class NodeBaseClassDecl : public Node {
public:
    explicit NodeBaseClassDecl(ParsePool& pool) : Node(NodeTypes::BaseClassDecl), m_Pool(pool) {}

    NodeClassDef* GetClassDef() const { return m_pClassDef; }
    void SetClassDef(NodeClassDef& classDef) { m_pClassDef = &classDef; }

    /// Touches no token.
    NodeBaseClass* AddBaseClass(Tavik::CTokens accessKind, Tavik::Token* first, NodeID& name);
    /// Null past the end.
    NodeBaseClass* GetBase(int index) const { return index < GetChildCount() ? Slot<NodeBaseClass>(index) : nullptr; }
    /// Takes the entry out of the list and the text. Returns the number of entries left.
    int DeleteBase(NodeBaseClass& base);

private:
    ParsePool& m_Pool;
    NodeClassDef* m_pClassDef = nullptr;
};
