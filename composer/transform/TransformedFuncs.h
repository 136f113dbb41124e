#pragma once

#include "foundation/Str.h"

#include <vector>

class FuncInfo;
class FuncNode;
class NodeFuncDecl;
class VUDModule;

/// The declarations that the transform of one module has handled, each under its signature before and after it got
/// its new name. Where several were added under one key, the last counts.
class TransformedFuncs {
public:
    /// The key of a function as it is named now: "Draw(int, int)".
    static Str GetFuncName(const FuncInfo& func);
    /// Whether the function lies in the module's binding unit.
    static bool IsInlined(const VUDModule* module, const FuncInfo* func);

    void Add(Str oldKey, Str newKey, NodeFuncDecl& decl);

    /// These two take a new key.
    bool HasTransformed(const Str& key) const { return GetTransformed(key) != nullptr; }
    NodeFuncDecl* GetTransformed(const Str& key) const;
    /// The declaration that had the function's present key.
    NodeFuncDecl* Get(const FuncInfo& func) const;
    /// The function's former key, or the empty text, and its present one.
    void GetName(const FuncInfo& func, Str& oldKey, Str& currentKey) const;
    bool Has(const FuncNode& node) const;

    /// Adds to the counters. An extension is a method that refines another.
    void GetMethodCount(int& methods, int& inlinedMethods, int& extensions, int& inlinedExtensions) const;

private:
    struct Entry {
        Str oldKey;
        Str newKey;
        NodeFuncDecl* decl;
    };

    const Entry* Find(Str Entry::*which, const Str& key) const;

    std::vector<Entry> m_Entries;
};
