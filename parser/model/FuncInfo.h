#pragma once

#include "parser/model/AOPInfo.h"
#include "parser/model/Info.h"
#include "parser/model/MemberInfo.h"
#include "parser/model/TypeInfo.h"
#include "parser/model/VarInfo.h"

#include <memory>

class FuncNode;
class NodeFuncDecl;
class NodeFuncDef;
class VUDModule;

/// The body of a function, without its braces.
class FuncBodyInfo : public InfoPrint<FuncBodyInfo, Info> {
public:
    /// The text that was set, or else what now stands between the braces of the function's definition.
    Str GetText() const;
    void SetText(const Str& text) { m_pText = std::make_unique<Str>(text); }

protected:
    std::unique_ptr<DbNode> CreateDbNode() override { return CreateNode<DbNodeFuncBody>(GetText()); }

private:
    std::unique_ptr<Str> m_pText;
};

/// A function, shared by its declaration and its definition. Its type is the return type.
class FuncInfo : public DeclInfo<FuncInfo>, public MemberInfo {
public:
    static constexpr int kParamsSlot = 1;
    static constexpr int kBodySlot = 2;

    explicit FuncInfo(Name& name);
    FuncInfo(FuncNode& node, Name& name);

    FuncInfo* GetFuncInfo() override { return this; }
    TypeInfo* GetTypeInfo() const override { return GetType(); }
    bool IsMethod() const override { return true; }
    Str AsString() const override { return PrintEntry(*this); }

    /// Whether both are one function, given that they belong to one class or namespace.
    bool IsSame(const FuncInfo& other) const;
    /// All that tells two functions of one name apart. Every test for "the same function" ends here.
    bool Matches(AOPInfo::AopTypes aopType, const ParamListInfo* params, bool isDestructor, bool isConst) const;
    bool SameParams(const ParamListInfo& params) const { return m_pParams && m_pParams->SameParams(params); }

    /// The name, with "~" in front for a destructor.
    Str GetStrName() const;
    /// "virtual int f(const char*) const": no parameter names, and no "~" for a parsed destructor.
    Str GetSignature(bool keepVirtual) const;
    Str GetReturnType() const { return GetType() ? GetType()->AsString() : Str(); }

    /// The first declaration; null for a function made by a builder.
    FuncNode* GetNode() const { return m_pNode; }
    NodeFuncDecl* GetDecl() const;
    NodeFuncDef* GetDef() const { return m_pDef; }
    void SetDef(NodeFuncDef& def) { m_pDef = &def; }
    /// Asks the declaration again whether this is a constructor or a destructor.
    void OnChange();

    ParamListInfo* GetParams() const { return m_pParams; }
    void SetParams(ParamListInfo& params);
    const FuncBodyInfo& GetBody() const { return m_Body; }
    void SetBody(const Str& text) { m_Body.SetText(text); }

    /// These flags live in the return type: without one they are false and cannot be set.
    bool IsVirtual() const { return GetType() && GetType()->IsVirtual(); }
    bool IsInline() const { return GetType() && GetType()->IsInline(); }
    bool IsStatic() const { return GetType() && GetType()->IsStatic(); }
    void SetIsVirtual(bool value);
    void SetIsInline(bool value);

    /// Declared with "= 0". A destructor can be, so the function keeps this flag as well as its return type.
    bool IsAbstract() const { return m_bAbstract || (GetType() && GetType()->IsAbstract()); }
    void SetIsAbstract();
    /// Whether `const` follows the parameter list.
    bool IsConst() const { return m_bConst; }
    void SetIsConst(bool value) { m_bConst = value; }

    bool IsConstructor() const { return m_bConstructor; }
    bool IsDestructor() const { return m_bDestructor; }
    void SetIsConstructor() { m_bConstructor = true; }
    void SetIsDestructor() { m_bDestructor = true; }

    AOPInfo& GetAOPInfo() { return m_AOPInfo; }
    const AOPInfo& GetAOPInfo() const { return m_AOPInfo; }
    bool IsPointcut() const { return m_AOPInfo.IsPointcut(); }

    /// The composer's links: the function's module, and the same function in the nearest lower and higher module.
    VUDModule* GetModule() const { return m_pModule; }
    FuncInfo* GetRefinedFunc() const { return m_pRefinedFunc; }
    FuncInfo* GetRefiningFunc() const { return m_pRefiningFunc; }
    void SetModule(VUDModule* module) { m_pModule = module; }
    void SetRefinedFunc(FuncInfo* func) { m_pRefinedFunc = func; }
    void SetRefiningFunc(FuncInfo* func) { m_pRefiningFunc = func; }

protected:
    std::unique_ptr<DbNode> CreateDbNode() override;

private:
    AOPInfo m_AOPInfo;
    bool m_bDestructor = false;
    bool m_bConstructor = false;
    bool m_bConst = false;
    bool m_bAbstract = false;
    Info* m_Slots[kBodySlot + 1] = {};
    FuncBodyInfo m_Body;
    ParamListInfo* m_pParams = nullptr;
    FuncNode* m_pNode = nullptr;
    NodeFuncDef* m_pDef = nullptr;
    FuncInfo* m_pRefinedFunc = nullptr;
    FuncInfo* m_pRefiningFunc = nullptr;
    VUDModule* m_pModule = nullptr;
};
