#pragma once

#include <vector>

class FuncInfo;
class NodeFuncDecl;
class VUDModule;

/// The declarations that the transform of one module has handled, which the counts of the build's statistics read.
class TransformedFuncs {
public:
    /// Whether the function lies in the module's binding unit.
    static bool IsInlined(const VUDModule* module, const FuncInfo* func);

    void Add(NodeFuncDecl& decl) { m_Decls.push_back(&decl); }

    /// Adds to the counters. An extension is a method that refines another.
    void GetMethodCount(int& methods, int& inlinedMethods, int& extensions, int& inlinedExtensions) const;

private:
    std::vector<NodeFuncDecl*> m_Decls;
};
