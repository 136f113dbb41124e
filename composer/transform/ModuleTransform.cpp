/*
 * Generates the header and, for C++, the source file of one binding unit, a run of modules that
 * become one class. Modules are collected first; BeginTransform then settles the class name and
 * the include lists, OpenFiles writes everything up to the class, and CloseFiles writes what
 * follows it. The base class manages the files and answers questions about the unit, while
 * VarizazModuleTransform decides what goes into them. Both rely on two orders: that of the modules
 * in the unit, and that of the open files, where the header comes first.
 */
#include "composer/transform/ModuleTransform.h"

#include "composer/Layer.h"
#include "composer/LayerStack.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/transform/CodeEdits.h"
#include "composer/transform/CppFile.h"
#include "composer/transform/MethodDispatch.h"
#include "composer/transform/PLFactory.h"
#include "parser/model/FuncInfo.h"

#include <algorithm>
#include <unordered_set>

ModuleTransform::ModuleTransform(TransformedModule& composedClass)
    : m_pTransformedModule(&composedClass), m_ClassName(composedClass.GetName())
{
}

void ModuleTransform::AddModule(VUDModule* module)
{
    // List and back pointer are set together, because GetModuleForMethod decides by the pointer
    // alone whether a module belongs to this unit.
    m_UnitModules.push_back(module);
    module->SetTransformationModule(*this);
}

bool ModuleTransform::InsertAbove(VUDModule& above, VUDModule& module)
{
    const auto position = std::find(m_UnitModules.begin(), m_UnitModules.end(), &above);
    if (position == m_UnitModules.end())
        return false;
    // The new module takes the place in front of the given one: with A, B in the list, inserting X
    // at B gives A, X, B. If the given module is not in this unit, neither list nor module is
    // changed.
    m_UnitModules.insert(position, &module);
    module.SetTransformationModule(*this);
    return true;
}

VUDModule* ModuleTransform::GetFirstTransformationModule() const
{
    return m_UnitModules.empty() ? nullptr : m_UnitModules.front();
}

VUDModule* ModuleTransform::GetLastTransformationModule() const
{
    return m_UnitModules.empty() ? nullptr : m_UnitModules.back();
}

VUDModule* ModuleTransform::GetHeadModule() const
{
    // Modules without a main class are passed over, so the head may differ from the first module;
    // null means that the unit has no class at all.
    for (VUDModule* module : m_UnitModules)
        if (module->GetMainClass())
            return module;
    return nullptr;
}

VUDModule* ModuleTransform::GetTailModule() const
{
    for (auto module = m_UnitModules.rbegin(); module != m_UnitModules.rend(); ++module)
        if ((*module)->GetMainClass())
            return *module;
    return nullptr;
}

VUDModule* ModuleTransform::GetModuleForMethod(const FuncInfo& func) const
{
    VUDModule* module = func.GetModule();
    return module && module->GetTransformationModule() == this ? module : nullptr;
}

bool ModuleTransform::IsCppTransform() const
{
    // The first module speaks for the whole unit. An empty unit counts as not C++.
    return !m_UnitModules.empty() && m_UnitModules.front()->IsCppModule();
}

bool ModuleTransform::IsLinkDynamic() const
{
    return !m_UnitModules.empty() && m_UnitModules.front()->GetLayer().LinkDynamic();
}

bool ModuleTransform::HasCppCode() const
{
    return std::any_of(m_UnitModules.begin(), m_UnitModules.end(),
                       [](VUDModule* module) { return module->HasCppCode(); });
}

void ModuleTransform::GetIncludesAndForwards(ModuleIncludes& includes) const
{
    includes.InitIncludesAndForwards(m_UsedClasses, m_pTransformedModule->GetStack());
}

Str ModuleTransform::GetDestDir() const
{
    // A class that is not purely static puts each unit's files where the unit's first module says,
    // apart from the directory of the class.
    if (m_pTransformedModule->IsPureVarizaz() || m_UnitModules.empty())
        return m_pTransformedModule->GetDestDir();
    return m_UnitModules.front()->GetDelegationObjectDir();
}

Str ModuleTransform::GetDeclFilePath() const
{
    // Needs at least one module, as do GetImplFilePath and BeginTransform where they ask the first
    // one.
    return m_UnitModules.front()->GetGeneratedDeclFileName(GetDestDir() + m_ClassName);
}

Str ModuleTransform::GetImplFilePath() const
{
    // Without a separate source file both paths are the same, so code meant for either ends up in
    // one file.
    return IsCppTransform() ? m_UnitModules.front()->GetGeneratedImplFileName(GetDestDir() + m_ClassName)
                            : GetDeclFilePath();
}

Str ModuleTransform::GetOrigin() const
{
    const Str origin = "class " + m_pTransformedModule->GetName();
    return m_pTransformedModule->IsPureVarizaz() ? origin : origin + " in binding unit " + m_BindingUnitName;
}

OutFile* ModuleTransform::GetDeclFile() const
{
    // Once files are open, the front one is the header, as OpenFiles opens it first. Before that
    // the file is looked up by its path.
    return m_OpenFiles.empty() ? TransformedModule::GetOutFile(GetDeclFilePath(), GetOrigin()) : m_OpenFiles.front();
}

OutFile* ModuleTransform::GetImplFile() const
{
    // With only the header open, the back of the list would be the header too, so the source file
    // is taken from the list only from two files on.
    return m_OpenFiles.size() > 1 ? m_OpenFiles.back() : TransformedModule::GetOutFile(GetImplFilePath(), GetOrigin());
}

void ModuleTransform::OpenFiles()
{
    OnOpenFile(*GetDeclFile());
    // A unit whose modules have no code for a source file gets only a header.
    if (IsCppTransform() && HasCppCode())
        OnOpenFile(*GetImplFile());
}

void ModuleTransform::OnOpenFile(OutFile& file)
{
    // A file that is already open is left alone, since a second start would write its guard or its
    // includes again.
    if (std::count(m_OpenFiles.begin(), m_OpenFiles.end(), &file) == 0)
        InitOutFile(file);
}

void ModuleTransform::InitOutFile(OutFile& file)
{
    // The file joins the list before anything is written, so that GetDeclFile already returns it
    // while the header is being begun.
    m_OpenFiles.push_back(&file);
    if (!IsDeclFile(file))
        InitCpp(file);
    else if (IsCppTransform())
        CppFile(file).BeginGuard(m_ClassName);
}

void ModuleTransform::CloseFiles()
{
    // The list is kept after closing, because HasOutputChanged and GetLocWritten read it.
    for (OutFile* file : m_OpenFiles)
        CloseFile(*file);
}

void ModuleTransform::CloseFile(OutFile& file)
{
    if (IsDeclFile(file))
        CloseDeclFile(file);
    else
        CppFile(file).CloseCpp();
    file.Close();
}

bool ModuleTransform::HasOutputChanged(bool declaration) const
{
    if (m_OpenFiles.empty())
        return false;
    // Where header and source are one file, both questions are answered from that file. For C++
    // with no source file open, the source counts as unchanged.
    if (declaration || !IsCppTransform())
        return m_OpenFiles.front()->HasDataChanged();
    return m_OpenFiles.size() > 1 && m_OpenFiles.back()->HasDataChanged();
}

int ModuleTransform::GetLocWritten() const
{
    int lines = 0;
    for (const OutFile* file : m_OpenFiles)
        lines += file->GetLocWritten();
    return lines;
}

void ModuleTransform::RecordDependencies()
{
    ClassDependencies& dependencies = m_pTransformedModule->GetDependencies();
    for (const Str& name : m_ModuleIncludes.GetHeaderIncludes())
        if (name != m_pTransformedModule->GetName()) // a role's interface
            dependencies.AddDecl(name);
    for (const Str& name : m_ModuleIncludes.GetImplIncludes())
        dependencies.AddImpl(name);
    if (m_pTransformedModule->IsPureVarizaz() && IsCppTransform()) // the headers that break include circles
        for (const Str& name : m_UsedClasses.declaredOnly)
            dependencies.AddDeclaredOnly(name);
}

void VarizazModuleTransform::BeginTransform()
{
    // The name must be settled before InitFwdAndIncludes, which enters it as the header that the
    // source file includes.
    if (!m_pTransformedModule->IsPureVarizaz())
        m_ClassName = m_UnitModules.front()->GetDelegationObjectName();
    InitFwdAndIncludes();
}

void VarizazModuleTransform::InitFwdAndIncludes()
{
    // One scanner sees all modules of the unit, so what they use is weighed together in Finish and
    // not module by module.
    UsedClassScanner scanner(m_pTransformedModule->GetStack(), m_pTransformedModule->GetName(),
                             m_pTransformedModule->IsPureVarizaz());
    for (const VUDModule* module : m_UnitModules)
        module->GetUsedClasses(scanner);
    m_UsedClasses = scanner.Finish();

    // Added ahead of the classes found by the scan, so that the unit's own header leads them in
    // the source file.
    ModuleIncludes::AddInclude(m_ModuleIncludes.GetImplIncludes(), m_ClassName);
    GetIncludesAndForwards(m_ModuleIncludes);
    if (m_pTransformedModule->HasDynamicLayer())
        IncludeWhatTheSignaturesName();
}

/// A unit reaches, through the methods of the other units, classes that it never names, as `Home()->Budget()` does.
/// Its header includes those that the signatures of the class's methods name; never the factory, which includes the
/// units. A class that names this one in turn may include it, so its header goes to the unit's source file, which
/// closes no circle.
void VarizazModuleTransform::IncludeWhatTheSignaturesName()
{
    LayerStack& stack = m_pTransformedModule->GetStack();
    const Str& ownName = m_pTransformedModule->GetName();
    const auto namesThisClass = [&](const TransformedModule& named) {
        const std::vector<VUDModule*>& modules = named.GetModules();
        return std::any_of(modules.begin(), modules.end(), [&](const VUDModule* module) {
            // The range has no end, so the whole module is searched, and a mention inside a method
            // body counts as much as one in a signature.
            return Mentions({module->GetFirstToken(), nullptr}, ownName.View());
        });
    };
    std::unordered_set<const TransformedModule*> included; // each is read once, however many signatures name it
    for (const MethodDispatch::Slot& slot : m_pTransformedModule->GetDispatch().GetSlots())
        for (const MethodSignature::Mention& word : slot.signature.GetMentions()) {
            // Words that name no other module, such as a plain type or a constant, give null here
            // and are skipped below.
            const TransformedModule* named =
                word.name != PLFactory::kClassName && stack.IsOtherModuleName(word.name, ownName)
                    ? stack.GetModule(word.name)
                    : nullptr;
            if (!named || !included.insert(named).second)
                continue;
            if (namesThisClass(*named))
                ModuleIncludes::AddInclude(m_ModuleIncludes.GetImplIncludes(), word.name);
            else
                AddHeaderInclude(word.name);
        }
}

void VarizazModuleTransform::AddHeaderInclude(const char* name)
{
    ModuleIncludes::AddInclude(m_ModuleIncludes.GetHeaderIncludes(), name);
}

void VarizazModuleTransform::AddHeaderFwd(const char* name)
{
    ModuleIncludes::AddInclude(m_ModuleIncludes.GetForwards(), name);
}

void VarizazModuleTransform::InitOutFile(OutFile& file)
{
    ModuleTransform::InitOutFile(file);
    if (!IsDeclFile(file))
        return;

    const bool isRole = m_pTransformedModule->HasDynamicLayer();
    // A role leaves the leading text to the interface where the interface takes it. Otherwise the
    // role writes it itself, behind an include of the interface.
    const bool writesLeadingText = !isRole || !m_pTransformedModule->GetInterface().TakesLeadingText(*this);
    if (writesLeadingText) {
        if (isRole)
            CppFile(file).Include(m_pTransformedModule->GetName()); // holds what the other units put in front
        for (const VUDModule* module : m_UnitModules)
            module->InitDeclFile(file);
    }
    OnBeginClassDecl(file);
    SavePackPragmas(file);
    if (const VUDModule* head = GetHeadModule())
        head->BeginClassDecl(file);
}

void VarizazModuleTransform::OnBeginClassDecl(OutFile& file)
{
    // Recorded when the header is written and not when the lists are first filled, so includes
    // that were added or moved in between are counted as they really stand.
    RecordDependencies();
    if (IsCppTransform())
        m_ModuleIncludes.WriteHeaderIncludes(file);
}

/// The class is packed where a layer packs it in its file, but the text that the header writes in front of it from
/// other layers and the includes are not. A role is packed in its own header, where the pragmas that end the packing
/// follow it, and the interface, which holds no field of a layer, is not.
void VarizazModuleTransform::SavePackPragmas(OutFile& file) const
{
    // Walks from the last module to the first, because a pack in one module is followed by the
    // front code of the later ones. With Base and Color and no includes, Color is asked with
    // false; if Color has code in front, Base is then asked with true. Header includes follow
    // every module's front text, so they make it true from the start.
    bool isFollowed = !m_ModuleIncludes.GetHeaderIncludes().IsEmpty();
    for (auto module = m_UnitModules.rbegin(); module != m_UnitModules.rend(); ++module) {
        (*module)->WarnOfPackInFront(isFollowed);
        isFollowed = isFollowed || (*module)->HasCodeInFront();
    }
    for (const VUDModule* module : m_UnitModules)
        module->SavePackPragmas(file);
}

void VarizazModuleTransform::InitCpp(OutFile& file)
{
    m_ModuleIncludes.WriteCppIncludes(file);
}

void VarizazModuleTransform::CloseDeclFile(OutFile& file)
{
    const VUDModule* head = GetHeadModule();
    // The class must be closed before anything else is written; the declarators of the other
    // modules and all trailing text follow, in the order of the modules.
    if (head)
        head->CloseDeclFile(file);
    for (VUDModule* module : m_UnitModules) {
        if (module != head)
            module->SaveDeclarators(file);
        SaveTrailingText(*module, file);
    }
    // Has to mirror InitOutFile, which begins a guard only for C++.
    if (IsCppTransform())
        CppFile(file).EndGuard(m_ClassName);
    else
        CppFile(file).CloseCpp();
}

/// What follows a module's class and does not go into a source file: comments, member templates, the declarations
/// of the specializations that the source file defines, and code in a language without source files.
void VarizazModuleTransform::SaveTrailingText(VUDModule& module, OutFile& file) const
{
    // A header without a class, such as one that holds an enum, goes into the namespace whole, front and back alike.
    if (IsCppTransform() && !file.GetNameSpace().IsEmpty() && module.GetMainClass()) {
        module.WarnOfForwardDeclarationsInFront(file.GetNameSpace());
        module.ReportOtherScopesInNamespace(file.GetNameSpace());
        module.ReportGlobalClassNamesInNamespace(file.GetNameSpace());
    }
    if (IsCppTransform() && module.HasCppCode()) {
        for (const TokenRange definition : module.GetHeaderDefinitions()) {
            const TokenRange written = VUDModule::WithItsComments(definition);
            file.GetStream() << '\n';
            file.SaveTokens(written.first, written.last);
        }
        module.KeepSpecializationsOutOfLine();
        // Each head gets a semicolon in place of its body. C++ wants a specialization declared
        // before a use would instantiate the general template, and users of the class see only the
        // header.
        for (const TokenRange head : module.GetHeaderDeclarations()) {
            file.GetStream() << '\n';
            file.SaveTokens(head.first, head.last);
            file.GetStream() << ';';
        }
        for (const TokenRange end : module.FindRegionsEndedInSource().ends) {
            file.GetStream() << '\n';
            file.SaveTokens(end.first, end.last);
        }
        // The rest of the trailing text belongs in the source file; writing it here too would
        // define it twice.
        return;
    }
    // Reached for code without source files and for modules with nothing to put into one: the text
    // is kept whole, unless it is blank.
    const TokenRange text = module.GetTrailingText();
    if (!TextOf(text).Trim().IsEmpty())
        file.SaveTokens(text.first, text.last);
}
