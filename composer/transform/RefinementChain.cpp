/*
 * Answers questions about one function across the layers of its class by following refined links
 * down and refining links up. The searches for a layer's code or for a default rest on
 * IsPlaceholder, which decides where they stop and what they may pass over. Nothing is cached, so
 * an answer holds for the links and declarations as they stand at the call.
 */
#include "composer/transform/RefinementChain.h"

#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/transform/CodeEdits.h"
#include "parser/model/FuncInfo.h"
#include "parser/tree/NodeFuncDecl.h"

bool IsPlaceholder(const FuncInfo& func)
{
    // A pointcut without a body is still no placeholder unless it is abstract, so FindDefinedBelow
    // stops at it.
    return !func.GetDef() && (!func.IsPointcut() || func.IsAbstract());
}

bool IsSuperseded(const FuncInfo& func)
{
    const TransformedModule& composedClass = *func.GetModule()->GetTransformedClass();
    // Tested ahead of the placeholder rule, because such a copy or move constructor drops out even
    // when it has a body.
    if (composedClass.HasDynamicLayer() && func.IsConstructor() &&
        IsCopyOrMove(*func.GetDecl(), composedClass.GetName()))
        return true;
    return IsPlaceholder(func) && (func.GetRefiningFunc() || (func.IsAbstract() && composedClass.HasDynamicLayer()));
}

FuncInfo* FindDefinedBelow(const FuncInfo& func)
{
    FuncInfo* below = func.GetRefinedFunc();
    while (below && IsPlaceholder(*below))
        below = below->GetRefinedFunc();
    return below;
}

const ModuleMethod* FindModuleMethod(const FuncInfo& func)
{
    for (const ModuleMethod& method : func.GetModule()->GetMethods())
        if (method.info == &func)
            return &method;
    return nullptr;
}

const NodeFuncDecl* FindDefaultingDecl(const FuncInfo& func)
{
    if (const ModuleMethod* method = FindModuleMethod(func))
        for (const NodeFuncDecl* decl : method->decls)
            if (decl->IsDefaulted())
                return decl;
    return nullptr;
}

const FuncInfo* FindDefaultedBelow(const FuncInfo& func)
{
    for (const FuncInfo* below = func.GetRefinedFunc(); below && IsPlaceholder(*below); below = below->GetRefinedFunc())
        if (FindDefaultingDecl(*below))
            return below;
    return nullptr;
}

namespace {
const FuncInfo& FindBottom(const FuncInfo& func)
{
    const FuncInfo* bottom = &func;
    while (bottom->GetRefinedFunc())
        bottom = bottom->GetRefinedFunc();
    return *bottom;
}
} // namespace

bool IsDefaultedThroughout(const FuncInfo& func)
{
    // Starting at the bottom gives the same answer whichever function of the chain is asked about.
    // `= delete` below `= default` passes; `= default` below `= delete` fails, as nothing above
    // the deleted one defaults it again.
    for (const FuncInfo* each = &FindBottom(func); each; each = each->GetRefiningFunc())
        if (!IsPlaceholder(*each) ||
            (!FindDefaultingDecl(*each) && !(each->GetDecl()->IsDeleted() && each->GetRefiningFunc())))
            return false;
    return true;
}

bool KeepsDefaultAfterClass(const FuncInfo& func)
{
    const NodeFuncDecl* defaulting = FindDefaultingDecl(func);
    if (!IsPlaceholder(func) || !defaulting || defaulting->IsInClassBody() || !func.GetRefiningFunc())
        return false;
    for (const FuncInfo* above = func.GetRefiningFunc(); above; above = above->GetRefiningFunc()) {
        const NodeFuncDecl* aboveDefaulting = FindDefaultingDecl(*above);
        // A default inside the class is passed over in a middle layer but not at the top, where it
        // would itself settle what the class has.
        if (!IsPlaceholder(*above) || above->GetDecl()->IsDeleted() ||
            (aboveDefaulting && (!aboveDefaulting->IsInClassBody() || !above->GetRefiningFunc())))
            return false;
    }
    return true;
}

bool IsComposedAsDefault(const FuncInfo& func)
{
    if (IsDefaultedThroughout(func))
        return true;
    for (const FuncInfo* each = &FindBottom(func); each; each = each->GetRefiningFunc())
        if (KeepsDefaultAfterClass(*each))
            return true;
    return false;
}

bool InSameUnit(const FuncInfo& a, const FuncInfo& b)
{
    return a.GetModule()->GetTransformationModule() == b.GetModule()->GetTransformationModule();
}
