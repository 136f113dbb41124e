#pragma once

#include "foundation/Array.h"
#include "foundation/Str.h"

class LayerStack;
class OutFile;
struct UsedClasses;

/// The other classes that a generated class includes in its header, declares forward there, and includes in its
/// source file. The lists hold class names, which become file names only when they are written.
class ModuleIncludes {
public:
    /// Appends the name unless the list has it.
    static void AddInclude(StringArray& list, const char* name);

    void InitIncludesAndForwards(const UsedClasses& used, const LayerStack& stack);
    /// Declares the class forward in the header in place of its include, which moves to the source file.
    void DeclareInstead(const Str& name);

    StringArray& GetHeaderIncludes() { return m_HeaderIncludes; }
    const StringArray& GetHeaderIncludes() const { return m_HeaderIncludes; }
    StringArray& GetImplIncludes() { return m_ImplIncludes; }
    const StringArray& GetImplIncludes() const { return m_ImplIncludes; }
    StringArray& GetForwards() { return m_Forwards; }

    /// The name of a composed class's declaration file; any other name stays as it is.
    Str GetHeaderName(const Str& name) const;
    void WriteIncludes(OutFile& file, const StringArray& names) const;
    /// The includes, the start of the namespace block, and the forward declarations.
    void WriteHeaderIncludes(OutFile& file) const;
    void WriteCppIncludes(OutFile& file) const;

private:
    bool IsDeclarableClass(const Str& name) const;

    StringArray m_HeaderIncludes;
    StringArray m_ImplIncludes;
    StringArray m_Forwards;
    const LayerStack* m_pLayerStack = nullptr;
};
