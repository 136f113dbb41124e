#pragma once

#include "foundation/Str.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class FuncInfo;
class Name;
class TransformedModule;
class VUDModule;

/// The methods of all modules of a class, under the names they were written with, and the names they get when a
/// higher layer takes theirs.
class MethodTable {
public:
    using Methods = std::vector<FuncInfo*>;

    explicit MethodTable(TransformedModule& owner) : m_Owner(owner) {}

    /// Modules are added lowest first, before any is transformed.
    void Add(const VUDModule& module);

    /// All overloads in all modules, lowest first.
    const Methods& Find(const Name* name) const;
    const std::unordered_map<const Name*, Methods>& GetAll() const { return m_Methods; }

    /// The same function in the nearest module below, or above, the one that `func` belongs to; or null.
    FuncInfo* FindRefined(const FuncInfo& func) const;
    FuncInfo* FindRefining(const FuncInfo& func) const;

    /// The topmost function that was written with the name and has the parameters of `func`, which may belong to any
    /// class; or null.
    const FuncInfo* FindTop(const Name* name, const FuncInfo& func) const;

    /// The name of the layer, "_" and that of the function, made unique in the class and its composed bases and unlike
    /// every word of its modules' text, so that it neither clashes with an enumerator or nested type nor hides or
    /// overrides a function that a body calls or a base declares. The overloads of one module share it. Ask before the
    /// function is renamed.
    Str GetPerLayerName(const FuncInfo& func);

private:
    /// Whose per-layer name a text is.
    struct Claim {
        const VUDModule* module;
        const Name* name;
        bool isDestructor;
    };

    /// The layer's part of the names of a module's methods: "Base_", or "Base_Mixin_" for a mixin's copy.
    const Str& GetLayerStem(const VUDModule& module);

    TransformedModule& m_Owner;
    std::unordered_map<const Name*, Methods> m_Methods;
    std::unordered_map<Str, Claim> m_PerLayerNames;
    std::unordered_map<const VUDModule*, Str> m_LayerStems;
    /// The identifiers of the modules' files as they were parsed; the texts are those of the token dictionary, which
    /// outlives every class of a run.
    std::unordered_set<std::string_view> m_UsedWords;
};
