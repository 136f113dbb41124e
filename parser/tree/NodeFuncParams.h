#pragma once

#include "parser/model/VarInfo.h"
#include "parser/tree/NodeBrace.h"
#include "parser/tree/NodeVarDecl.h"

/// The parameter list of one declaration. Unnamed parameters and "..." count; `(void)` has none.
class NodeFuncParams : public Node {
public:
    /// The brace's children are the parameters, each a NodeVarDecl. Their entries are made in the pool.
    NodeFuncParams(ParsePool& pool, NodeRoundBrace& brace);

    /// From "(" to ")".
    NodeRoundBrace* GetBrace() const { return Slot<NodeRoundBrace>(0); }
    ParamListInfo* GetInfo() { return &m_Info; }
    bool IsSame(const NodeFuncParams& other) const { return m_Info.SameParams(other.m_Info); }

    int GetCount() const { return GetBrace()->GetChildCount(); }
    const Declarator& GetParam(int index) const { return GetVarDecl(index).GetDeclarator(); }
    /// The index of the parameter of that name, or -1.
    int Find(std::string_view name) const;
    /// Renames a parameter in this list, or gives an unnamed one a name. Not for "...".
    void SetParamName(int index, const char* name);
    /// For a parameter that has none.
    void SetDefaultValue(int index, const char* value);
    /// Takes the default value out of the text; a parameter without one stays as it is.
    void DeleteDefaultValue(int index);
    /// Makes a parameter held by value an lvalue reference to its type, whose cv-qualifiers it keeps: "&" goes behind
    /// the type, in front of the "..." of a pack.
    void MakeLvalueReference(int index);

    /// "(int a,char b)": types as written, no default values.
    Str AsString() const override;
    /// An unnamed parameter gives the empty text.
    Str GetParamNames(const Str& separator) const;

private:
    NodeVarDecl& GetVarDecl(int index) const { return static_cast<NodeVarDecl&>(*GetBrace()->GetChild(index)); }
    void InitParamListInfo(ParsePool& pool);

    ParamListInfo m_Info;
};
