#pragma once

#include "parser/model/Info.h"
#include "parser/model/MemberInfo.h"
#include "parser/model/TypeInfo.h"

class NodeAssignment;
namespace Tavik {
class Token;
}

/// A declared variable.
class VarDeclInfo : public DeclInfo<VarDeclInfo> {
public:
    VarDeclInfo(Name& name, TypeInfo& type) : DeclInfo(name, type) {}

    NodeAssignment* GetVarNode() const { return m_pVarNode; }
    void SetVarNode(NodeAssignment* node) { m_pVarNode = node; }
    /// The name where the variable is declared; null without a declaration.
    Tavik::Token* GetNameToken() const;

    Str AsString() const override { return GetStrName(); }

private:
    NodeAssignment* m_pVarNode = nullptr;
};

/// A function parameter; an unnamed one has the name `NoName`.
class LocalVarInfo : public VarDeclInfo {
public:
    using VarDeclInfo::VarDeclInfo;

    Str AsString() const override { return PrintEntry(*this); }
};

/// A member variable.
class MemberVarInfo : public VarDeclInfo, public MemberInfo {
public:
    using VarDeclInfo::VarDeclInfo;

    Str AsString() const override { return PrintEntry(*this); }
    bool IsField() const override { return true; }
    VarDeclInfo* GetVarDeclInfo() override { return this; }
    TypeInfo* GetTypeInfo() const override { return GetType(); }
};

/// A parameter list. Like every entry, it borrows its children, the parameters.
class ParamListInfo : public InfoPrint<ParamListInfo, Info> {
public:
    void AddChild(LocalVarInfo& param);
    LocalVarInfo& GetParam(int index) const { return static_cast<LocalVarInfo&>(*GetChild(index)); }

    /// What a method asks of its object besides `const`: `volatile`, and the text "&" or "&&".
    void SetObjectQualifiers(bool isVolatile, std::string_view referenceMark);

    /// The same types in the same order, whatever the names. The object's qualifiers count where they can make two
    /// overloads: `f() &` is not `f() &&`, but either is `f()`.
    bool SameParams(const ParamListInfo& other) const;
    /// `SameParams`, with each type spelt by the same qualifiers.
    bool SameSpelling(const ParamListInfo& other) const;
    /// See `TypeInfo::KeyTemplateParamsByPlace`.
    void KeyTemplateParamsByPlace(const std::vector<std::string_view>& names, const std::vector<std::string>& bounds);
    /// See `TypeInfo::KeyOwnNames`.
    void KeyOwnNames(const OwnNames& own);
    /// The types as written, joined by ", ". Lists with `SameParams` may still differ in this text.
    Str TypesAsString() const;

protected:
    std::unique_ptr<DbNode> CreateDbNode() override { return CreateNode<DbNodeFuncParams>(); }

private:
    bool m_bVolatile = false;
    bool m_bForLvalues = false;
    bool m_bForRvalues = false;
};
