#pragma once

#include "parser/model/ClassInfo.h"
#include "parser/tree/NodeBaseClass.h"
#include "parser/tree/NodeBrace.h"
#include "parser/tree/NodeTemplateDef.h"
#include "parser/tree/ParsePool.h"

/// A class head. It begins with its template header, access word, `refines` or keyword, whichever comes first; in a
/// Java-like file with its first annotation or modifier.
class NodeClassDecl : public Node, public FirstToken {
public:
    NodeClassDecl(ParsePool& pool, NodeID& name);

    ParsePool& GetPool() const { return m_Pool; }
    NodeID* GetNameNode() const { return Slot<NodeID>(kNameSlot); }
    Name* GetName() const override { return GetNameNode()->GetName(); }
    Tavik::Token* GetToken() const override { return GetFirstToken(); }

    NodeKeyword* GetKeyword() const { return m_pKeyword; }
    void SetKeyword(NodeKeyword& keyword) { m_pKeyword = &keyword; }
    bool IsAspect() const { return m_pKeyword && m_pKeyword->IsAspect(); }
    /// What members and bases have without an access word.
    AccessTypes GetDefaultAccess() const;

    /// Null unless the class is a template.
    NodeTemplateDef* GetTemplDef() const { return Slot<NodeTemplateDef>(kTemplateSlot); }
    void SetTemplDef(NodeTemplateDef& header);
    /// Puts a copy of another class's header in front of this head.
    void CopyTemplDef(const NodeTemplateDef& header);

private:
    enum { kTemplateSlot, kNameSlot };

    ParsePool& m_Pool;
    NodeKeyword* m_pKeyword = nullptr;
};

/// A class head with `refines`.
class NodeRefinementDecl : public NodeClassDecl {
public:
    using NodeClassDecl::NodeClassDecl;
};

/// A class, struct, interface or aspect with its body.
class NodeClassDef : public Node {
public:
    explicit NodeClassDef(NodeClassDecl& decl);

    NodeClassDecl* Decl() const { return Slot<NodeClassDecl>(kDeclSlot); }
    NodeBlock* Body() const { return Slot<NodeBlock>(kBodySlot); }
    /// Null when the class never had a base after a ":". Those after `extends` and `implements` are not listed.
    NodeBaseClassDecl* GetBaseClassDecl() const { return Slot<NodeBaseClassDecl>(kBasesSlot); }
    NodeID* GetNameNode() const { return Decl()->GetNameNode(); }
    Name* GetName() const override { return Decl()->GetName(); }
    Tavik::Token* GetToken() const override { return Decl()->GetFirstToken(); }
    ClassInfo* GetClassInfo() { return &m_Info; }
    bool IsAspect() const { return Decl()->IsAspect(); }
    virtual bool IsRefinement() const { return false; }

    void SetBody(NodeBlock& body);
    void SetBaseClassDecl(NodeBaseClassDecl& bases);

    /// These write a further base into the head. The first takes the tokens out of the list it is given.
    void AddBaseClass(AccessTypes access, Tavik::List& tokens, NodeID& name);
    void AddBaseClass(AccessTypes access, const char* name);
    /// The copy has the entry's access, even where that takes a word which the entry did without.
    void CopyBaseClass(const NodeBaseClass& base);

private:
    enum { kDeclSlot, kBodySlot, kBasesSlot };

    Tavik::Token* FindEndOfBases() const;

    ClassInfo m_Info;
};

/// A `refines class` with its body.
class NodeRefinementDef : public NodeClassDef {
public:
    explicit NodeRefinementDef(NodeRefinementDecl& decl) : NodeClassDef(decl) { GetClassInfo()->SetIsRefinement(true); }

    bool IsRefinement() const override { return true; }
};
