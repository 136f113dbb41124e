/*
 * Counts the recorded declarations for the statistics, taking a refinement as inlined when its
 * layer and that of the function it refines share a decorator.
 */
#include "composer/transform/TransformedFuncs.h"

#include "composer/Layer.h"
#include "composer/VUDModule.h"
#include "parser/tree/NodeFuncDef.h"

bool TransformedFuncs::IsInlined(const VUDModule* module, const FuncInfo* func)
{
    return module && func && func->GetModule() &&
           module->GetLayer().GetDecorator() == func->GetModule()->GetLayer().GetDecorator();
}

void TransformedFuncs::GetMethodCount(int& methods, int& inlinedMethods, int& extensions, int& inlinedExtensions) const
{
    for (const NodeFuncDecl* decl : m_Decls) {
        const FuncInfo& func = *decl->GetInfo();
        ++methods;
        if (const FuncInfo* refined = func.GetRefinedFunc()) {
            // An extension within one unit adds 1 to all four counters; one across units adds only
            // to methods and extensions.
            const bool inlined = IsInlined(func.GetModule(), refined);
            ++extensions;
            inlinedExtensions += inlined;
            inlinedMethods += inlined;
        } else {
            inlinedMethods += decl->IsHead() && !func.IsVirtual() && !func.IsConstructor();
        }
    }
}
