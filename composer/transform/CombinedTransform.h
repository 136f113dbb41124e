#pragma once

#include "composer/transform/DecoratorTransform.h"
#include "composer/transform/VarizazTransform.h"

/// The composition of a class whose modules lie in several binding units. The modules of each unit merge statically
/// into a role, such as Shape__Color; wherever a call leaves the role, the DecoratorTransform takes over.
class CombinedTransform : public VarizazTransform {
public:
    using VarizazTransform::VarizazTransform;

    void Init() override;
    bool Transform() override;

    /// The name of a unit's role in a class.
    static Str GetTransformedClassName(const char* className, const char* bindingUnitName);
    /// The members by which an object of a single-unit class knows its product.
    static Str GetSplPtrCode(const Str& productName, const Str& className);

    void OnTokSuperCall(Tavik::Token* super, Tavik::Token* separator, Tavik::Token* name) override;
    void OnTokThis(Tavik::Token& thisToken) override { m_Decorator.OnTokThis(thisToken); }
    void OnMemberBehindThis(TokenRange object, Tavik::Token& name) override
    {
        m_Decorator.OnMemberBehindThis(object, name);
    }
    void OnMemberAccess(Tavik::Token* thisToken, Tavik::Token& name) override;
    void OnQualifiedName(Tavik::Token& qualifier, Tavik::Token& name) override;

protected:
    Str GetTransformedClassName() const override;
    Str GetTransformedFuncName(FuncInfo& func) override;
    bool RenameFunc(const FuncInfo& func) const override;
    Str GetSuperFuncName() const override;
    Str GetSuperCallPrefix() const override;
    Str GetProductExpression() const override;

    void TransformFuncDecl(const ModuleMethod& method) override;
    void TransformFuncDeclStmt(bool isOutsideClass, NodeFuncDecl& decl) override;
    bool RemoveBase(NodeBaseClass& base) override;

private:
    void MarkOverride(NodeFuncDecl& decl) const;
    /// The nearest lower, and higher, function of the chain that this role has code for; or null.
    const FuncInfo* GetRefinedFuncInSameBindingUnit() const;
    static const FuncInfo* GetRefiningFuncInSameBindingUnit(const FuncInfo& func);
    /// Whether a `super` call of the current function stays in the role.
    bool RefinedFuncInSameBindingUnit() const;
    /// Such a method is given the object of its unit, through which it finds the product and the units below.
    bool IsDispatchedStatic() const;
    void QualifyByRole() const;

    DecoratorTransform m_Decorator{*this};
};
