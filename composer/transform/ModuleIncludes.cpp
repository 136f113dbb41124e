/*
 * Sorts the classes that a generated class uses into header includes, forward declarations and
 * source includes, and later writes them out. InitIncludesAndForwards has to run first, since it
 * also sets the layer stack that the other steps look names up in. Names may still move between
 * the lists until the writing functions turn them into include lines.
 */
#include "composer/transform/ModuleIncludes.h"

#include "composer/LayerStack.h"
#include "composer/TransformedModule.h"
#include "composer/UsedClasses.h"
#include "composer/VUDModule.h"
#include "composer/transform/CppFile.h"

#include <algorithm>

void ModuleIncludes::AddInclude(StringArray& list, const char* name)
{
    // Order of first addition is kept, and the linear search is what keeps the lists free of
    // duplicates.
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.Add(name);
}

/// A module that holds no class, such as one of an enum, an alias or a union, joins plain headers: `class X;` would
/// declare something else than it defines, so only its include serves. For a module that the run does not parse, the
/// record of the last run says what it holds.
bool ModuleIncludes::IsDeclarableClass(const Str& name) const
{
    const TransformedModule* module = m_pLayerStack->GetModule(name);
    return !module || module->HoldsClass();
}

void ModuleIncludes::InitIncludesAndForwards(const UsedClasses& used, const LayerStack& stack)
{
    m_pLayerStack = &stack;
    for (const Str& name : used.full)
        AddInclude(m_HeaderIncludes, name);
    for (const Str& name : used.forward) {
        if (used.full.Contains(name))
            continue;
        if (!IsDeclarableClass(name)) {
            AddInclude(m_HeaderIncludes, name);
            continue;
        }
        // A forward declaration is enough for the header, but the source file needs the full
        // class, so the name goes into both lists.
        AddInclude(m_Forwards, name);
        AddInclude(m_ImplIncludes, name);
    }
    for (const Str& name : used.afterClass)
        if (!used.full.Contains(name))
            AddInclude(m_ImplIncludes, name);
}

void ModuleIncludes::DeclareInstead(const Str& name)
{
    // Nothing happens for a name that the header does not include, or one that "class X;" cannot
    // declare.
    const auto include = std::find(m_HeaderIncludes.begin(), m_HeaderIncludes.end(), name);
    if (include == m_HeaderIncludes.end() || !IsDeclarableClass(name))
        return;
    m_HeaderIncludes.RemoveAt(static_cast<int>(include - m_HeaderIncludes.begin()));
    AddInclude(m_Forwards, name);
    AddInclude(m_ImplIncludes, name);
}

Str ModuleIncludes::GetHeaderName(const Str& name) const
{
    const TransformedModule* composedClass = m_pLayerStack->GetModule(name);
    return composedClass && composedClass->IsPureVarizaz()
               ? composedClass->GetFirstModule().GetGeneratedDeclFileName(name)
               : name;
}

void ModuleIncludes::WriteIncludes(OutFile& file, const StringArray& names) const
{
    // Before InitIncludesAndForwards there is no stack to resolve names with, so nothing is
    // written.
    if (!m_pLayerStack)
        return;
    StringArray stems;
    m_pLayerStack->GetFileNamesFromModuleNames(names, stems);
    CppFile frame(file);
    for (const Str& stem : stems) {
        const Str header = GetHeaderName(stem);
        if (header.EndsWith(".H"))
            frame.IncludeFile(header);
        else
            frame.Include(header);
    }
}

void ModuleIncludes::WriteHeaderIncludes(OutFile& file) const
{
    // The includes must come before the namespace opens, or their contents would be declared
    // inside it. The forward declarations belong within it, and the block stays open for the class
    // that follows.
    WriteIncludes(file, m_HeaderIncludes);
    CppFile frame(file);
    frame.OpenNS();
    for (const Str& name : m_Forwards)
        frame.FwdDecl(name);
}

void ModuleIncludes::WriteCppIncludes(OutFile& file) const
{
    WriteIncludes(file, m_ImplIncludes);
    CppFile(file).UsingNS();
}
