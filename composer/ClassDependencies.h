#pragma once

#include "foundation/CNoCopyObject.h"
#include "foundation/Map.h"

#include <vector>

class TransformedModule;

/// The classes whose headers a composed class includes, from its own header ("decl") and from its implementation file
/// ("impl"), and those that its header names only in signatures ("sig"). They are kept between runs in the class's .dep
/// file, so that a class that is not rebuilt still knows when a header it reads has changed, and whether its header
/// would now break include circles otherwise. Names that are no composed class are kept and otherwise passed over.
class ClassDependencies : CNoCopyObject {
public:
    explicit ClassDependencies(TransformedModule& owner) : m_pOwner(&owner) {}

    void AddDecl(const char* name) { m_DeclDependencies.Add(name); }
    void AddImpl(const char* name) { m_ImplDependencies.Add(name); }
    /// A class that the header names only in the signatures of functions that it declares, and so declares forward
    /// where an include would close a circle; while the header includes it, it is added by AddDecl as well.
    void AddDeclaredOnly(const char* name) { m_DeclaredOnly.Add(name); }
    bool Depends(const Str& name) const;
    void Reset();

    /// A missing file holds no dependencies.
    void Load(const Str& path);
    /// Writes no file for a class without dependencies.
    void Save(const Str& path) const;

    /// Whether this run changed a header that the class's files include, directly or through other headers.
    /// Ask only when all classes are saved.
    bool DependsOnChangedHeader();
    /// Follows the includes from this class's header, once per class and run, and fails the run for every circle
    /// that it closes.
    void UpdateIndirectDeclDependencies();
    /// Adds every class whose header this class's header includes before any circle is broken, directly or not.
    void GetDeclDependencies(Set<TransformedModule*>& classes) const;
    /// Whether an include of that class's header would close a circle: whether it includes this class's header,
    /// directly or not, as the headers would before any circle is broken. Ask when every class composed in this run
    /// has recorded its dependencies.
    bool WouldCloseCircle(const Str& name) const;
    /// For a class that this run does not compose: whether its header, as the last run wrote it, declares forward
    /// where an include would now close no circle, or includes where one would now close a circle.
    bool BreaksCirclesOtherwise() const;

private:
    enum class Visit { NotYet, Busy, Done };

    std::vector<TransformedModule*> FindClasses(const StringSet& names) const;
    bool IncludesChangedHeader();
    void OnIncludes(ClassDependencies& included);
    void MarkIncludesChangedHeader();

    TransformedModule* m_pOwner;
    StringSet m_DeclDependencies;
    StringSet m_ImplDependencies;
    /// Those that m_DeclDependencies lacks are declared forward in place of their include.
    StringSet m_DeclaredOnly;
    Visit m_Visit = Visit::NotYet;
    bool m_bIncludesChangedHeader = false;
    std::vector<ClassDependencies*> m_Includers;
};
