/*
 * Streams one module's tokens into the files of its composed class: the inside of the class body
 * into the declaration file and, for C++, what follows the class into the source file. Save runs
 * SaveDecl first and goes on to SaveImpl only when that returns true. Changes such as a
 * commented-out package or a namespace around a friend are made in the module's own token list, so
 * they must come before the SaveTokens call that writes those tokens. The module list of the
 * transformed class, lowest layer first, tells a module what lies below and above it.
 */
#include "composer/transform/CodeWriter.h"

#include "composer/ErrorLog.h"
#include "composer/Layer.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/transform/CodeEdits.h"
#include "composer/transform/JavaSyntax.h"
#include "composer/transform/ModuleTransform.h"
#include "parser/project/SimpleTU.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDef.h"

#include <algorithm>
#include <vector>

// False, for want of a declaration file, also keeps SaveImpl from running. A module that has no
// class while its composed class has one writes nothing here but returns true, so its source code
// is still saved.
bool CodeWriter::SaveDecl()
{
    OutFile* file = m_Module.GetDeclFile();
    if (!file)
        return false;
    const NodeClassDef* classDef = m_Module.GetMainClass();
    if (!classDef && m_Module.GetTransformedClass()->HoldsClass())
        return true; // written in front of the class

    file->GetStream() << "\n//**** Layer " << m_Module.GetLayer().GetFeatureName() << " ****";
    if (!classDef) {
        // Has to precede SaveTokens, which writes the whole token list and so must find the
        // package already commented out.
        DeclarePackageOnce();
        file->SaveTokens(m_Module.GetFirstToken(), nullptr);
        return true;
    }
    SaveHeadComments(*file);
    BeginRefinement(*file);
    const TokenRange body = classDef->Body()->GetTokens();
    // In an empty body the token after "{" is the "}" itself, and the range would run backwards
    // from "}" to "{".
    if (body.first->next() != body.last)
        file->SaveTokens(body.first->next(), body.last->prev());
    return true;
}

/// A Java file without a class, such as package-info.java, is written layer after layer, where its package may stand
/// once: a higher layer may repeat that of the lowest one, and no other.
void CodeWriter::DeclarePackageOnce() const
{
    const FileTypes type = m_Module.GetModule().GetFileType();
    const VUDModule& lowest = *m_Module.GetTransformedClass()->GetModules().front();
    const TokenRange package = FindJavaPackage(TokenRange{m_Module.GetFirstToken(), nullptr});
    // The lowest module's own package is the one that stays, and a module that names none has
    // nothing to compare.
    if ((type != FileTypes::Java && type != FileTypes::Jak) || &lowest == &m_Module || !package)
        return;
    const Str name = JavaPackageName(package);
    const Str lowestName = JavaPackageName(FindJavaPackage(TokenRange{lowest.GetFirstToken(), nullptr}));
    // With `package a.b;` in the lowest layer, a repeated `package a.b;` becomes a comment, while
    // `package a.c;` is an error. So is any package above a lowest layer that names none.
    if (name == lowestName)
        CommentOut(package);
    else
        ErrorLog::Fail(m_Module.GetName() + " lies in package " + name + " here and in " +
                           (lowestName.IsEmpty() ? Str("no package") : "package " + lowestName) + " in layer " +
                           lowest.GetLayer().GetFeatureName() + ": the modules of a file share one package",
                       *package.first);
}

/// The head of a module other than the head module is not written, but its comments are.
void CodeWriter::SaveHeadComments(OutFile& file) const
{
    if (&m_Module != m_Module.GetTransformationModule()->GetHeadModule())
        file.GetStream() << m_Module.GetHeadComments();
}

/// The members of a refinement of a `class` keep the access that the layer below ended with; those of a `struct` start
/// public, and so do those of a definition above a mixin with the access of its keyword.
void CodeWriter::BeginRefinement(OutFile& file) const
{
    if (!m_Module.IsCppModule())
        return;
    const AccessTypes access = m_Module.GetMainClass()->Decl()->GetDefaultAccess();
    const bool isHead = &m_Module == m_Module.GetTransformationModule()->GetHeadModule();
    const Str& extraCode = m_Module.GetTransformedClass()->GetExtraCode();
    if (isHead)
        file.SaveString(extraCode);
    // The head module needs a label only after extra code, whose own labels might otherwise govern
    // the members that follow: `private:` for a class, `public:` for a struct. Without extra code
    // the keyword's default still holds.
    if (isHead ? !extraCode.IsEmpty() : access == AccessTypes::Public || !m_Module.IsRefinement())
        file.GetStream() << '\n' << ConvertAccessTypeToString(access) << ':';
}

/// What follows the class, but for the member templates that the header holds.
bool CppCodeWriter::SaveImpl()
{
    if (!m_Module.GetTransformationModule()->IsCppTransform())
        return true;
    // Comes before the check for source code, so that a module which returns there is examined
    // too.
    if (m_Module.GetTransformedClass()->HasDynamicLayer())
        WarnOfTextHiddenFromUnitsAbove();
    if (!m_Module.HasCppCode())
        return true;
    OutFile& file = *m_Module.GetImplFile();
    // Goes in front of this module's own code, which can then use those definitions.
    if (m_Module.GetTransformedClass()->HasDynamicLayer())
        SaveTextOfUnitsBelow(file);
    m_Module.KeepSpecializationsOutOfLine();
    if (!file.GetNameSpace().IsEmpty())
        PutFriendsInNamespace(file.GetNameSpace());
    for (const TokenRange beginning : m_Module.FindRegionsEndedInSource().beginnings) {
        file.GetStream() << '\n';
        file.SaveTokens(beginning.first, beginning.last);
    }
    // `rest` is the first token not yet dealt with. Of the definitions A B C D with B in the
    // header, the loop writes A and moves `rest` to C, and the last call writes C D. This relies
    // on the header definitions being in source order. A definition at `rest` leaves no gap to
    // write, and one that ends the file leaves `rest` null.
    Tavik::Token* rest = m_Module.GetTrailingText().first;
    for (const TokenRange definition : m_Module.GetHeaderDefinitions()) {
        const TokenRange inHeader = VUDModule::WithItsComments(definition);
        if (rest != inHeader.first)
            file.SaveTokens(rest, inHeader.first->prev());
        rest = inHeader.last->next();
    }
    if (rest)
        file.SaveTokens(rest, nullptr);
    return true;
}

/// The source file says `using namespace`, so a function that it defines stands outside the namespace of the class,
/// but a friend that the class declares is one of that namespace.
void CppCodeWriter::PutFriendsInNamespace(const Str& nameSpace) const
{
    // Gathered from all layers, since one layer may define a friend that another declares.
    std::vector<const FuncInfo*> friends;
    for (const VUDModule* module : m_Module.GetTransformedClass()->GetModules())
        for (const NodeFuncDecl* decl : module->GetFriendFunctions())
            friends.push_back(decl->GetInfo());
    const Tavik::Token* trailing = m_Module.GetTrailingText().first;
    const std::vector<TokenRange>& inHeader = m_Module.GetHeaderDefinitions();
    for (const NodeFuncDecl* decl : m_Module.GetParseUnit()->db().GetFuncDecls()) {
        // Only a plain name can be meant here: `Draw` has one part, whereas `Shape::Draw` has two
        // and already says where it belongs.
        const auto* def = decl->IsHead() && !decl->IsFriend() && !decl->IsInClassBody() &&
                                  decl->GetQualName()->GetParts().GetSize() == 1
                              ? static_cast<const NodeFuncDef*>(decl->GetParent())
                              : nullptr;
        // Leaves out definitions in front of the trailing text and those the header holds, as
        // neither is written to the source file from here.
        if (!def || !trailing || def->GetFirstToken()->first_line() < trailing->first_line() ||
            std::any_of(inHeader.begin(), inHeader.end(),
                        [def](const TokenRange item) { return item.first == def->GetFirstToken(); }))
            continue;
        const bool isFriend = std::any_of(friends.begin(), friends.end(), [decl](const FuncInfo* declared) {
            return TransformedModule::IsSameFunction(*declared, *decl->GetInfo());
        });
        // In namespace `geo`, `void Dump() {}` becomes `namespace geo {`, the definition and a
        // closing `}`, each on its own line.
        if (isFriend) {
            InsertBefore(*def->GetFirstToken(), ("namespace " + nameSpace + " {\n").c_str());
            InsertAfter(*def->GetLastToken(), "\n}");
        }
    }
}

void CppCodeWriter::SaveTextOfUnitsBelow(OutFile& file) const
{
    const std::vector<VUDModule*>& modules = m_Module.GetTransformedClass()->GetModules();
    std::vector<const VUDModule*> below;
    // Walks down from the module below this one. With A and C in unit 1, and B and D in unit 2,
    // from the bottom A B C D, module D collects C and stops at B, which has already written A
    // into the same file. If B has no source code it wrote nothing, so D collects A as well.
    for (auto module = std::find(modules.rbegin(), modules.rend(), &m_Module);
         module != modules.rend() && ++module != modules.rend();) {
        if ((*module)->GetTransformationModule() != m_Module.GetTransformationModule())
            below.push_back(*module);
        else if ((*module)->HasCppCode())
            break; // wrote those below it
    }
    std::vector<TokenRange> text;
    // `below` runs from the top down, so it is read backwards to put the lowest layer's text
    // first.
    for (auto lower = below.rbegin(); lower != below.rend(); ++lower) {
        const Tavik::Token* unshared = nullptr;
        for (const TokenRange item : (*lower)->FindTextForUnitsAbove(unshared))
            text.push_back(item);
    }
    if (text.empty())
        return;
    // A helper of the unit below that this unit does not call is no fault of its code.
    file.GetStream() << "\n#if defined(__GNUC__)\n#pragma GCC diagnostic push\n"
                        "#pragma GCC diagnostic ignored \"-Wunused-function\"\n"
                        "#pragma GCC diagnostic ignored \"-Wunused-variable\"\n"
                        "#pragma GCC diagnostic ignored \"-Wunused-const-variable\"\n#endif";
    for (const TokenRange item : text)
        file.SaveTokens(item.first, item.last);
    // Ends the suppression before this module's own code, which keeps its warnings.
    file.GetStream() << "\n#if defined(__GNUC__)\n#pragma GCC diagnostic pop\n#endif";
}

void CppCodeWriter::WarnOfTextHiddenFromUnitsAbove() const
{
    const Tavik::Token* unshared = nullptr;
    // Called just for `unshared`; the text it returns is not needed here.
    m_Module.FindTextForUnitsAbove(unshared);
    if (!unshared)
        return;
    const std::vector<VUDModule*>& modules = m_Module.GetTransformedClass()->GetModules();
    std::vector<Str> unitsAbove;
    // Starts at this module, whose own unit the name test drops, and takes each unit above once:
    // units 1, 2, 1, 2 seen from the first give only 2. With no other unit above, the definition
    // is hidden from nobody and no warning is due.
    for (auto module = std::find(modules.begin(), modules.end(), &m_Module); module != modules.end(); ++module)
        if (const Str unit = (*module)->GetBindingUnitName();
            unit != m_Module.GetBindingUnitName() &&
            std::find(unitsAbove.begin(), unitsAbove.end(), unit) == unitsAbove.end())
            unitsAbove.push_back(unit);
    if (unitsAbove.empty())
        return;
    Str names = unitsAbove.front();
    for (auto unit = unitsAbove.begin() + 1; unit != unitsAbove.end(); ++unit)
        names << ", " << *unit;
    ErrorLog::OnWarning("this definition after class " + m_Module.GetOrigClassName() +
                            " must exist once, and so stays " + "in the source file of binding unit " +
                            m_Module.GetBindingUnitName() + " of layer " + m_Module.GetLayer().GetFeatureName() +
                            ", where the code after the class in binding unit " + names +
                            " does not see it: make it static or inline, or declare it in front of the class",
                        *unshared);
}
