#include "composer/transform/CombinedTransform.h"

#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/transform/CodeEdits.h"
#include "composer/transform/LayerInterface.h"
#include "composer/transform/MethodSignature.h"
#include "composer/transform/ModuleTransform.h"
#include "composer/transform/RefinementChain.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDef.h"

#include <utility>

using namespace Tavik;

void CombinedTransform::Init()
{
    m_bInlineRefined = false;
    VarizazTransform::Init();
}

bool CombinedTransform::Transform()
{
    QualifyByRole();
    VarizazTransform::Transform();
    m_Decorator.CreateFactoryMethod();
    if (&m_Module == m_Module.GetTransformationModule()->GetTailModule())
        m_Decorator.CreateBaseDefinition(); // behind the bases of all modules
    return true;
}

Str CombinedTransform::GetTransformedClassName(const char* className, const char* bindingUnitName)
{
    return Str(className) + "__" + GetTransformedLayerName(bindingUnitName);
}

Str CombinedTransform::GetTransformedClassName() const
{
    return GetTransformedClassName(m_Module.GetName(), m_Module.GetBindingUnitName());
}

Str CombinedTransform::GetSplPtrCode(const Str& productName, const Str& className)
{
    Str code;
    code << '\t' << productName << "* __SPL_PTR;";
    code << '\t' << productName << "& GetSPL() const { return *__SPL_PTR; };";
    code << "\tpublic: " << className << "* SetSplPtr(" << productName << "& ptr) { __SPL_PTR = (" << productName
         << "*)&ptr; return this; }";
    return code;
}

/// The class's name now means the interface, which has only the methods: `Shape::count` is the role's.
void CombinedTransform::QualifyByRole() const
{
    for (Token& token : TokenRange{m_ClassDef.Body()->GetFirstToken(), nullptr}) {
        if (!token.is_identifier() || token.view() != m_Class.GetName())
            continue;
        const Token* separator = NextSignificant(&token);
        const Token* member = NextSignificant(separator);
        if (!IsKind(separator, TOK_COLON_COLON) || !IsName(member))
            continue;
        const TransformedModule* owner = m_Class.FindMemberOwner(member->text());
        if (!owner || (owner == &m_Class && !m_Class.GetDispatch().IsDispatched(member->view())))
            token.text(m_ClassName.c_str());
    }
}

const FuncInfo* CombinedTransform::GetRefinedFuncInSameBindingUnit() const
{
    const FuncInfo* below = m_pRefinedFunc;
    while (below && !m_Decorator.FuncInSameBindingUnit(*below))
        below = FindDefinedBelow(*below);
    return below;
}

const FuncInfo* CombinedTransform::GetRefiningFuncInSameBindingUnit(const FuncInfo& func)
{
    const FuncInfo* above = func.GetRefiningFunc();
    while (above && (!InSameUnit(*above, func) || IsSuperseded(*above)))
        above = above->GetRefiningFunc();
    return above;
}

bool CombinedTransform::RefinedFuncInSameBindingUnit() const
{
    return m_pRefinedFunc && m_Decorator.FuncInSameBindingUnit(*m_pRefinedFunc);
}

bool CombinedTransform::IsDispatchedStatic() const
{
    const MethodDispatch::Place* place = m_Decorator.GetPlace();
    return place && place->slot->signature.IsStatic();
}

bool CombinedTransform::RenameFunc(const FuncInfo& func) const
{
    if (const MethodDispatch::Place* place = m_Class.GetDispatch().Find(func))
        return !place->overrides;
    return GetRefiningFuncInSameBindingUnit(func);
}

Str CombinedTransform::GetTransformedFuncName(FuncInfo& func)
{
    Str name = VarizazTransform::GetTransformedFuncName(func);
    if (const MethodDispatch::Place* place = m_Decorator.GetPlace(); place && place->overrides)
        name = place->slot->name;
    else if (name.IsEmpty())
        name = m_bCtor || m_bDtor ? m_ClassName.c_str() : func.GetName()->c_str();
    return m_ClassName + "::" + name;
}

/// The constructors and destructors of other roles run by themselves.
Str CombinedTransform::GetSuperFuncName() const
{
    if (m_Decorator.GetPlace() && !RefinedFuncInSameBindingUnit())
        return m_Decorator.GetSuperFuncName();
    const FuncInfo* below = GetRefinedFuncInSameBindingUnit();
    return below ? below->GetName()->c_str() : "";
}

Str CombinedTransform::GetSuperCallPrefix() const
{
    return IsDispatchedStatic() && RefinedFuncInSameBindingUnit() ? "__spl" : "";
}

Str CombinedTransform::GetProductExpression() const
{
    return IsDispatchedStatic() ? "__spl.GetFinal()" : VarizazTransform::GetProductExpression();
}

void CombinedTransform::OnTokSuperCall(Token* super, Token* separator, Token* name)
{
    const Str earlier = std::exchange(m_BaseCallee, Str());
    VarizazTransform::OnTokSuperCall(super, separator, name);
    const bool reachesBase = !m_BaseCallee.IsEmpty();
    if (!reachesBase)
        m_BaseCallee = earlier;
    if (IsDispatchedStatic())
        CaptureProduct("__spl", nullptr);
    const Str base = super->text().c_str();
    if (IsBlank(*super) || !GetModule(Str(base, base.Find('<'))))
        return;
    // It has become `Base::f`, and that base is part of the whole object.
    if (m_pFuncInfo->IsStatic())
        OnStaticMemberAccess(*super, *name, *name);
    else {
        const Str object = m_Decorator.GetThisName() + "->";
        InsertBefore(*super, object);
        if (reachesBase) // and so does the guard's call while the feature is off
            m_BaseCallee = object + m_BaseCallee;
    }
}

void CombinedTransform::OnMemberAccess(Token* thisToken, Token& name)
{
    // The decorator counts the call's arguments to tell a static overload from another, before the product is added.
    m_Decorator.OnMemberAccess(thisToken, name);
    VarizazTransform::OnMemberAccess(thisToken, name);
}

/// `Shape::m_Size` would reach the part's own copy of a base that is no bound class; the plain name reaches the
/// whole object's, by the reference that the decorator holds.
void CombinedTransform::OnQualifiedName(Token& qualifier, Token& name)
{
    const TransformedModule* base = GetModule(qualifier.text());
    const MemberInfo* member = base ? base->GetMember(name.text()) : nullptr;
    if (!member || !member->IsField() ||
        !m_Class.GetInterface().HoldsByReference(static_cast<const MemberVarInfo&>(*member), *base))
        return;
    DeleteToken(*NextSignificant(&qualifier)); // the "::"
    DeleteToken(qualifier);
}

void CombinedTransform::TransformFuncDecl(const ModuleMethod& method)
{
    const MethodDispatch::Place* place = m_Decorator.GetPlace();
    if (place && (place->overrides || !m_pRefiningFunc))
        m_Decorator.AddInterfaceMethod(*place);
    VarizazTransform::TransformFuncDecl(method);
}

void CombinedTransform::TransformFuncDeclStmt(bool isOutsideClass, NodeFuncDecl& decl)
{
    VarizazTransform::TransformFuncDeclStmt(isOutsideClass, decl);
    decl.DeletePureSpecifier();
    if (const MethodDispatch::Place* place = m_Decorator.GetPlace();
        place && place->overrides && !place->slot->name.StartsWith("operator"))
        RemoveExplicit(decl);
    if (!isOutsideClass)
        MarkOverride(decl);
    if (IsDispatchedStatic())
        InsertFirstParams(decl, "[[maybe_unused]] " + LayerInterface::LayerInterfaceName() + "& __spl", nullptr);
}

/// A role's method that takes its slot's name overrides the interface's. Where the class marks its overriders, an
/// unmarked one would draw a warning that the user cannot mend.
void CombinedTransform::MarkOverride(NodeFuncDecl& decl) const
{
    const MethodDispatch::Place* place = m_Decorator.GetPlace();
    if (!place || !place->overrides || place->slot->signature.IsStatic() || decl.FindInSuffix("override") ||
        decl.FindInSuffix("final"))
        return;
    const TokenRange& suffix = decl.GetSuffix().tokens;
    Token* last = suffix.last ? suffix.last : decl.Params()->GetBrace()->GetLastToken();
    InsertAfter(*last, " override");
    // Behind an array that a declarator in brackets splits off the return type, `const int (&Row() const)[2]`, g++
    // reads no `override`; so that return type goes behind the head.
    if (const TokenRange tail = DeclaratorTail(decl); IsKind(tail.last, TOK_CLOSE_SQUARE)) {
        ReplaceTokens(tail, "");
        ReplaceTokens(decl.GetReturnType()->GetTokens(), "auto ");
        InsertAfter(*last, " -> " + place->slot->signature.GetReturnType());
    }
}

/// A composed base belongs to the whole object; any other stays with the role.
bool CombinedTransform::RemoveBase(NodeBaseClass& base)
{
    const Str name = base.GetID()->AsString();
    const TransformedModule* composedBase = GetModule(name);
    if (!composedBase || composedBase == &m_Class)
        return VarizazTransform::RemoveBase(base);
    m_Class.AddBaseClass(ConvertAccessTypeToString(base.GetAccessType()), name, base.AsString());
    m_RemovedBaseNames.Add(name);
    return true;
}
