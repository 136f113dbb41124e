#include "composer/VUDModule.h"

#include "composer/ErrorLog.h"
#include "composer/FileStatistics.h"
#include "composer/Layer.h"
#include "composer/TransformedModule.h"
#include "composer/transform/CodeEdits.h"
#include "composer/transform/CombinedTransform.h"
#include "composer/transform/JavaSyntax.h"
#include "composer/transform/MethodSignature.h"
#include "composer/transform/ModuleTransform.h"
#include "composer/transform/RefinementChain.h"
#include "foundation/ShownText.h"
#include "parser/grammar/LookAhead.h"
#include "parser/project/SimpleTU.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDef.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <unordered_map>

namespace {

int StartLine(const NodeClassDef& classDef)
{
    return classDef.Decl()->GetFirstToken()->location().line();
}

/// Why a `refines` outside the module's class cannot stay, where vesk would write it as it is: it begins a second
/// class behind the class, or one where no class is read, or it lacks the word and name of the class, or the body
/// after its head. The class name is empty when the module holds no class.
Str WhatRefinesBegins(const Tavik::Token& refines, NodeLanguage language, const Str& className)
{
    const Tavik::Token* keyword = NextInBranch(&refines);
    if (IsKind(keyword, Tavik::TOK_CLASS, Tavik::TOK_STRUCT, Tavik::TOK_INTERFACE))
        if (const StructureHead head = ReadStructureHead(*keyword, language); head.name) {
            const Str name(head.name.last->view());
            if (!head.body)
                return "the refinement of " + name + " lacks its body: write the members in braces after its head";
            if (className.IsEmpty())
                return "the refinement of " + name +
                       " stands where vesk reads no class, such as in a block or under #if 0: write it at the top "
                       "level of its file";
            return name == className ? "found a second refinement of " + name +
                                           ", but only one class allowed: write its members into the first"
                                     : "found a refinement of " + name + " after class " + className +
                                           ", but only one class allowed: give class " + name + " a module of its own";
        }
    return "refines must be followed by class, struct or interface and the class's name";
}

/// The "{" less the "}" in the text of the macro.
int BraceBalance(const VUDModule::Macro& macro)
{
    int balance = 0;
    for (const Tavik::Token& token : TokenRange{macro.name->next(), EndOfDirective(*macro.name)})
        balance += static_cast<int>(HasText(&token, "{")) - static_cast<int>(HasText(&token, "}"));
    return balance;
}

/// Whether the call of a macro, from its name `first` to `last`, stands on lines of its own.
bool IsAloneOnItsLines(const Tavik::Token& first, const Tavik::Token& last)
{
    const Tavik::Token* before = PrevSignificant(&first);
    const Tavik::Token* after = NextSignificant(&last);
    return (!before || HasLineBreakBetween(*before, &first)) && (!after || HasLineBreakBetween(last, after));
}

bool IsDeclaredInClass(const ModuleMethod& method)
{
    return std::any_of(method.decls.begin(), method.decls.end(),
                       [](const NodeFuncDecl* decl) { return decl->IsInClassBody(); });
}

/// `template <> int X::As<int>() const`, which adds to the template of whichever layer.
bool IsExplicitSpecialization(const ModuleMethod& method)
{
    return EndOfEmptyTemplateHeader(method.decls.front()->GetFirstToken()) != nullptr;
}

/// The depth of round and square brackets as a compiler meets them. The branches of a conditional each start from the
/// depth at its `#if`, and behind its `#endif` the deepest goes on, so that a parameter list that each branch ends,
/// `f(\n#ifdef X\nint a)\n#else\nlong a)\n#endif`, counts as closed once.
class BracketDepth {
public:
    /// False for a ")" or "]" that closes nothing. Most tokens are neither a bracket nor a directive.
    bool OnToken(const Tavik::Token& token)
    {
        const int kind = token.type();
        return (!token.is_preprocessor() && kind != Tavik::TOK_OPEN_ROUND && kind != Tavik::TOK_CLOSE_ROUND &&
                kind != Tavik::TOK_OPEN_SQUARE && kind != Tavik::TOK_CLOSE_SQUARE) ||
               OnBracketOrDirective(token);
    }

private:
    struct Depth {
        int rounds = 0;
        int squares = 0;
    };
    struct Open {
        Depth atIf;
        Depth deepest;
    };

    bool OnBracketOrDirective(const Tavik::Token& token);

    Depth m_Depth;
    std::vector<Open> m_Open;
};

bool BracketDepth::OnBracketOrDirective(const Tavik::Token& token)
{
    using namespace Tavik;
    const int kind = token.type();
    if (token.is_preprocessor()) {
        if (ConditionalDepthChange(token) > 0) {
            m_Open.push_back({m_Depth, {INT_MIN, INT_MIN}});
        } else if (!m_Open.empty() && (kind == TOK_PRE_ELSE || kind == TOK_PRE_ELIF || kind == TOK_PRE_ENDIF)) {
            Open& open = m_Open.back();
            open.deepest = {std::max(open.deepest.rounds, m_Depth.rounds),
                            std::max(open.deepest.squares, m_Depth.squares)};
            m_Depth = kind == TOK_PRE_ENDIF ? open.deepest : open.atIf;
            if (kind == TOK_PRE_ENDIF)
                m_Open.pop_back();
        }
        return true;
    }
    if (IsDirective(token)) // a bracket on a directive line is no code
        return true;
    m_Depth.rounds += kind == TOK_OPEN_ROUND ? 1 : kind == TOK_CLOSE_ROUND ? -1 : 0;
    m_Depth.squares += kind == TOK_OPEN_SQUARE ? 1 : kind == TOK_CLOSE_SQUARE ? -1 : 0;
    return m_Depth.rounds >= 0 && m_Depth.squares >= 0;
}

} // namespace

std::vector<NodeFuncDef*> ModuleMethod::GetDefinitions() const
{
    std::vector<NodeFuncDef*> definitions;
    for (const NodeFuncDecl* decl : decls)
        if (decl->IsHead())
            definitions.push_back(decl->GetDef());
    return definitions;
}

VUDModule::VUDModule(Module& module, Layer& layer) : m_pModule(&module), m_pLayer(&layer) {}

VUDModule::~VUDModule() = default;

bool VUDModule::Parse()
{
    if (m_bParsed) {
        ErrorLog::OnError("file already parsed", m_pModule->RelPath(GetFilePath()));
        return false;
    }
    if (!ParseFile())
        return false;
    FindMainClass();
    if (m_pMainClass) {
        if (m_bMixin)
            KeepMixinNameInFrontOfClass();
        m_ClassName = GetClassName();
        FindMembers();
    }
    std::putchar('\n');
    return ProcessMixins();
}

bool VUDModule::ParseFile()
{
    TokenReplace rename(m_MixinName, GetName(), m_RenamedWords);
    if (m_bMixin)
        m_pModule->SetTokenListener(&rename);
    const bool parsed = VUD_ParseFile();
    m_pModule->SetTokenListener(nullptr);
    if (!parsed)
        return false;
    const TextBalance::Fault fault = CalcLoc();
    if (!fault.message)
        return true;
    std::putchar('\n');
    PrintError(fault.message, fault.token->first_line());
    return false;
}

bool VUDModule::VUD_ParseFile()
{
    std::printf("%s", ShownText((m_pLayer->GetFeatureName() + "/" + GetPrintName()).View()).c_str());
    m_bParsed = m_pModule->Parse(false) && GetParseUnit();
    if (!m_bParsed && !m_pModule->GetReadFailure().IsEmpty()) {
        std::putchar('\n');
        PrintError("could not read from file (" + m_pModule->GetReadFailure() + ")", 0);
    } else if (!m_bParsed) {
        std::putchar('\n');
        // What the parser stumbled over is often text that no compiler takes, which can be named precisely.
        TextBalance balance;
        for (const Tavik::Token& token : TokenRange{m_pModule->GetScannedTokens(), nullptr})
            balance.OnToken(token);
        if (const TextBalance::Fault fault = balance.Finish(); fault.message)
            PrintError(fault.message, fault.token->first_line());
        else if (m_pModule->IsEmpty())
            PrintError("the file is empty and holds no class", 0);
        PrintError("failed to parse file", 0);
    }
    return m_bParsed;
}

TextBalance::Fault VUDModule::CalcLoc()
{
    m_Loc = 0;
    TextBalance balance;
    {
        FileStatistics statistics(&m_Loc);
        bool inDirective = false;
        int conditionals = 0;
        const Tavik::Token* ifZeroEnd = nullptr; // of the `#if 0` branch being read, whose macros are never defined
        for (const Tavik::Token& token : TokenRange{GetFirstToken(), nullptr}) {
            statistics.OnToken(token);
            balance.OnToken(token);
            if (!token.is_preprocessor()) {
                inDirective = inDirective && !token.is_lineFeed();
                if (token.is(Tavik::TOK_REFINES))
                    m_RefinesWords.push_back(&token);
                if (inDirective && !ifZeroEnd && token.type() == Tavik::TOK_SUPER && !m_pSuperInMacro)
                    m_pSuperInMacro = &token;
                continue;
            }
            inDirective = true;
            conditionals += ConditionalDepthChange(token);
            if (&token == ifZeroEnd) // a directive, as is all that ends a branch
                ifZeroEnd = nullptr;
            else if (!ifZeroEnd && IsIfZero(token))
                ifZeroEnd = EndOfBranch(token);
            if (token.type() == Tavik::TOK_PRE_DEFINE || token.type() == Tavik::TOK_PRE_UNDEF)
                if (Tavik::Token* name = NameOnItsLine(token))
                    m_Macros.push_back({name, token.type() == Tavik::TOK_PRE_UNDEF,
                                        TextOf({name->next(), EndOfDirective(token)}).Trim(), conditionals > 0});
        }
    }
    m_bRefinesWordsRead = true;
    std::printf(" (%d LOC)", m_Loc);
    return balance.Finish();
}

/// The classes of the file, less the specializations of C++ templates, such as `template <> struct std::hash<Cart>`,
/// which make no class of their own. A Java or C# class names its type parameters there.
std::vector<NodeClassDef*> VUDModule::GetOwnClasses() const
{
    Array<NodeClassDef*> classes;
    GetParseUnit()->db().GetClasses().GetAllValues(classes);
    std::vector<NodeClassDef*> own;
    for (NodeClassDef* classDef : classes)
        if (!IsCppModule() || classDef->IsRefinement() ||
            !HasText(NextSignificant(classDef->GetNameNode()->GetLastToken()), "<"))
            own.push_back(classDef);
    return own;
}

void VUDModule::FindMainClass()
{
    const std::vector<NodeClassDef*> classes = GetOwnClasses();
    m_ClassCount = static_cast<int>(classes.size());
    for (NodeClassDef* classDef : classes)
        if (!m_pMainClass || StartLine(*classDef) < StartLine(*m_pMainClass))
            m_pMainClass = classDef;
}

void VUDModule::FindMembers()
{
    const ClassDB& db = GetParseUnit()->db();
    std::unordered_map<const FuncInfo*, size_t> indexOf;
    for (NodeFuncDecl* decl : db.GetFuncDecls()) {
        if (decl->GetClass() != m_pMainClass)
            continue;
        const auto [entry, isNew] = indexOf.emplace(decl->GetInfo(), m_Methods.size());
        if (isNew)
            m_Methods.push_back({decl->GetInfo(), {}});
        m_Methods[entry->second].decls.push_back(decl);
        decl->GetInfo()->SetModule(this);
    }
    for (MemberVarInfo* field : db.GetFields())
        if (field->GetParent() == m_pMainClass->GetClassInfo())
            m_Fields.push_back(field);
}

void VUDModule::LinkRefinements()
{
    for (const ModuleMethod& method : m_Methods) {
        if (const NodeFuncDecl* refined = m_pTransformedModule->GetRefinedMethod(*this, *method.info))
            method.info->SetRefinedFunc(refined->GetInfo());
        if (const NodeFuncDecl* refining = m_pTransformedModule->GetRefiningMethod(*this, *method.info))
            method.info->SetRefiningFunc(refining->GetInfo());
    }
}

void VUDModule::OnParsed()
{
    ReadAccessLayout();
    ReportUndeclaredMethods();
    ReportOverloadsBesideRefQualified();
    for (const ModuleMethod& method : m_Methods) {
        if (!method.info->GetRefinedFunc() && !method.info->GetRefiningFunc())
            continue;
        // `X() = default;` and `int F() => 1;` need a body to call, or be called by, that of another layer. Such a
        // body adds nothing, so it may throw what the one below may throw; nor does a defaulted copy or move
        // constructor over one below, whose own code and initialisers still run. A destructor that says nothing is
        // noexcept, so one that runs the code of the layers below may throw what the nearest of them that says so may.
        // Where every layer defaults the member, no body is called, and the compiler's own member stands.
        const FuncInfo* below = method.info->GetRefinedFunc();
        const bool isDestructor = method.info->IsDestructor();
        const bool isDefaultedThroughout = IsDefaultedThroughout(*method.info);
        TokenRange exceptions;
        for (const FuncInfo* lower = below; lower && lower->GetDecl() && !exceptions;
             lower = lower->GetDecl()->IsDefaulted() || isDestructor ? lower->GetRefinedFunc() : nullptr)
            exceptions = FindExceptionSpecification(*lower->GetDecl());
        for (NodeFuncDecl* decl : method.decls)
            if (decl->IsDefaulted() && (decl->Params()->GetCount() == 0 || (below && decl->IsConstructor()))) {
                if (exceptions && !FindExceptionSpecification(*decl)) {
                    Tavik::Token& assign = *PrevSignificant(decl->GetSuffix().definedAs);
                    for (const Tavik::Token& token : exceptions)
                        assign.AddTokenBefore(token.duplicate());
                    assign.AddWhitespaceBefore();
                }
                if (!isDefaultedThroughout)
                    decl->DefineAsEmpty();
            } else if (decl->HasExpressionBody()) {
                decl->DefineByExpression();
            } else if (isDestructor && exceptions && !FindExceptionSpecification(*decl)) {
                Tavik::Token* place = decl->Params()->GetBrace()->GetLastToken()->AddTokenAfter(Tavik::Token::Space());
                for (const Tavik::Token& token : exceptions)
                    place = place->AddTokenAfter(token.duplicate());
            }
        if (isDefaultedThroughout && !method.info->GetRefiningFunc())
            LeaveDefaultAfterClassBelow(method);
        ReportOverloadsAlike(method);
    }
}

/// A lower layer that defaults the member after the class, where the types that it needs may be complete, keeps its
/// default there, so the top layer's default in the class becomes the declaration that it defines.
void VUDModule::LeaveDefaultAfterClassBelow(const ModuleMethod& top) const
{
    for (const FuncInfo* lower = top.info->GetRefinedFunc(); lower; lower = lower->GetRefinedFunc())
        if (const NodeFuncDecl* defaulting = FindDefaultingDecl(*lower); defaulting && !defaulting->IsInClassBody()) {
            for (NodeFuncDecl* decl : top.decls)
                if (decl->IsInClassBody())
                    decl->DeleteDefaultSpecifier();
            return;
        }
}

/// `int Get() Q_CONST`, where a module of the class defines `#define Q_CONST const`, is the method `Get() const`
/// that a refinement names.
void VUDModule::ReadConstSpeltByMacros() const
{
    const std::vector<VUDModule*>& modules = m_pTransformedModule->GetModules();
    const auto spellsConst = [&modules](const Tavik::Token& word) {
        return word.is_identifier() && std::any_of(modules.begin(), modules.end(), [&word](const VUDModule* module) {
                   const Macro* macro = module->FindMacro(word.view());
                   return macro && macro->definition == "const";
               });
    };
    for (const ModuleMethod& method : m_Methods)
        for (const NodeFuncDecl* decl : method.decls)
            for (const Tavik::Token& word : decl->GetSuffix().tokens)
                if (spellsConst(word))
                    method.info->SetIsConst(true);
}

/// Two constrained declarations of one signature in the class are overloads that only their constraints tell apart.
/// A refinement would take the place of both.
void VUDModule::ReportOverloadsAlike(const ModuleMethod& method) const
{
    const auto inClass = [](const NodeFuncDecl* decl) {
        return decl->IsInClassBody() && (decl->IsTemplate() || Mentions(decl->GetTokens(), "requires"));
    };
    if (method.decls.size() < 2)
        return;
    const auto first = std::find_if(method.decls.begin(), method.decls.end(), inClass);
    const auto second =
        first == method.decls.end() ? first : std::find_if(std::next(first), method.decls.end(), inClass);
    if (second == method.decls.end())
        return;
    // Of two branches of a conditional only one is compiled.
    for (const Tavik::Token& token : TokenRange{(*first)->GetFirstToken(), (*second)->GetFirstToken()})
        if (token.is_preprocessor() && (ConditionalDepthChange(token) != 0 || token.type() == Tavik::TOK_PRE_ELSE ||
                                        token.type() == Tavik::TOK_PRE_ELIF))
            return;
    ErrorLog::Fail("the overloads of " + method.info->GetStrName() + " in layer " + m_pLayer->GetFeatureName() +
                       " differ only in their constraints, which a refinement cannot tell apart: give them "
                       "parameters of their own, or refine none of them",
                   *(*first)->GetNameNode()->GetFirstToken());
}

/// C++ overloads no method without `&` or `&&` beside one with it and the same parameters, which another layer
/// declares where a refinement does not take its place.
void VUDModule::ReportOverloadsBesideRefQualified() const
{
    if (!IsCppModule())
        return;
    const auto refQualifier = [](const FuncInfo& func) {
        return func.GetDecl() ? func.GetDecl()->GetSuffix().referenceMark : nullptr;
    };
    const auto isInChainOf = [](const FuncInfo& other, const FuncInfo& func) {
        for (const FuncInfo* each = func.GetRefinedFunc(); each; each = each->GetRefinedFunc())
            if (each == &other)
                return true;
        for (const FuncInfo* each = func.GetRefiningFunc(); each; each = each->GetRefiningFunc())
            if (each == &other)
                return true;
        return false;
    };
    for (const ModuleMethod& method : m_Methods) {
        const FuncInfo& func = *method.info;
        if (refQualifier(func) || !func.GetParams())
            continue;
        for (const FuncInfo* other : m_pTransformedModule->GetMethodTable().Find(func.GetName()))
            if (other->GetModule() != this && refQualifier(*other) && other->SameParams(*func.GetParams()) &&
                !isInChainOf(*other, func)) {
                ErrorLog::Fail(func.GetStrName() + " of layer " + m_pLayer->GetFeatureName() +
                                   " has no ref-qualifier, but layer " +
                                   other->GetModule()->GetLayer().GetFeatureName() +
                                   " declares it with the same parameters and " + refQualifier(*other)->view() +
                                   ", which it does not refine, and C++ overloads no method without a ref-qualifier "
                                   "beside one with it: write & or && after its parameters",
                               *method.decls.front()->GetNameNode()->GetFirstToken());
                return;
            }
    }
}

std::vector<const NodeFuncDecl*> VUDModule::GetFriendFunctions() const
{
    std::vector<const NodeFuncDecl*> friends;
    for (const NodeFuncDecl* decl : GetParseUnit()->db().GetFuncDecls())
        if (decl->IsFriend() && decl->IsInClassBody())
            friends.push_back(decl);
    return friends;
}

/// The parse matches a definition after the class to a declaration in the class by their types as written. Read
/// with the class's own names for them (`TransformedModule::KeyOwnTypeNames`), `void X::Put(Id n)` of a member
/// `using Id = int;` defines the `void Put(int)` of the class, as it does for the compiler.
void VUDModule::JoinDefinitionsToDeclarations()
{
    for (auto method = m_Methods.begin(); method != m_Methods.end();) {
        const auto declared = IsDeclaredInClass(*method) || IsExplicitSpecialization(*method)
                                  ? m_Methods.end()
                                  : std::find_if(m_Methods.begin(), m_Methods.end(), [&](const ModuleMethod& other) {
                                        return IsDeclaredInClass(other) && other.info->IsSame(*method->info);
                                    });
        if (declared == m_Methods.end()) {
            ++method;
            continue;
        }
        for (NodeFuncDecl* decl : method->decls) {
            decl->JoinFunctionOf(*declared->decls.front());
            declared->decls.push_back(decl);
        }
        method = m_Methods.erase(method);
    }
}

/// A method defined after the class that no module of the class declares would define a member the class lacks; one
/// that a lower layer defines already would be defined twice, as only a declaration in the class refines, and so would
/// one that a higher layer refines, whose definition takes the name of the composed method.
void VUDModule::ReportUndeclaredMethods() const
{
    const auto declaredIn = [](const VUDModule& module, const Name* name) {
        return std::any_of(module.m_Methods.begin(), module.m_Methods.end(), [&](const ModuleMethod& method) {
            return method.info->GetName() == name && IsDeclaredInClass(method);
        });
    };
    const std::vector<VUDModule*>& modules = m_pTransformedModule->GetModules();
    const auto self = std::find(modules.begin(), modules.end(), this);
    for (const ModuleMethod& method : m_Methods) {
        if (IsDeclaredInClass(method) || IsExplicitSpecialization(method))
            continue;
        const Str name = GetOrigClassName() + "::" + method.info->GetStrName();
        Tavik::Token& place = *method.decls.front()->GetNameNode()->GetFirstToken();
        const auto defines = [&](const VUDModule* module, bool inClass) {
            return std::any_of(module->m_Methods.begin(), module->m_Methods.end(), [&](const ModuleMethod& other) {
                return other.info->GetDef() && (!inClass || IsDeclaredInClass(other)) &&
                       other.info->IsSame(*method.info);
            });
        };
        const auto definedBelow =
            std::find_if(modules.begin(), self, [&](const VUDModule* module) { return defines(module, false); });
        const auto refinedAbove =
            std::find_if(self + 1, modules.end(), [&](const VUDModule* module) { return defines(module, true); });
        if (std::none_of(modules.begin(), modules.end(),
                         [&](const VUDModule* module) { return declaredIn(*module, method.info->GetName()); }))
            ErrorLog::Fail("method " + name + " is defined after the class, but no layer declares it in the class",
                           place);
        else if (definedBelow != self)
            ErrorLog::Fail("method " + name + " is defined after the class, and in layer " +
                               (*definedBelow)->GetLayer().GetFeatureName() +
                               " already: declare it in the class of this layer to refine it",
                           place);
        else if (refinedAbove != modules.end())
            ErrorLog::Fail("method " + name + " is defined after the class, and layer " +
                               (*refinedAbove)->GetLayer().GetFeatureName() +
                               " above refines it: declare it in the class of this layer, so that the refinement "
                               "reaches this definition",
                           place);
        else if (m_pTransformedModule->HasDynamicLayer() &&
                 std::none_of(modules.begin(), modules.end(), [&](const VUDModule* module) {
                     return module->GetBindingUnitName() == GetBindingUnitName() &&
                            declaredIn(*module, method.info->GetName());
                 }))
            // Each unit's part is a class of its own, which declares only what its own layers declare.
            ErrorLog::Fail("method " + name + " is defined after the class in layer " + GetLayer().GetFeatureName() +
                               ", but only the layers of another binding unit declare it in the class: declare it "
                               "in the class of this layer",
                           place);
        else if (std::none_of(modules.begin(), modules.end(), [&](const VUDModule* module) {
                     return std::any_of(module->m_Methods.begin(), module->m_Methods.end(),
                                        [&](const ModuleMethod& other) {
                                            return IsDeclaredInClass(other) && other.info->IsSame(*method.info);
                                        });
                 }))
            ErrorLog::OnWarning("method " + name + " is defined after the class, but no layer declares it in the " +
                                    "class with these parameters, so that it defines none of the methods there",
                                place);
    }
}

bool VUDModule::Transform()
{
    if (!ValidModule()) {
        if (m_pMainClass) // a refused module leaves no broken files behind
            m_pTransformedModule->SetInvalid();
        return false;
    }
    return !GenerateVarizaz() || DoTransformation();
}

bool VUDModule::ValidModule() const
{
    if (!m_pMainClass) {
        // A mistyped head, such as `refines Name {`, would leave the whole refinement as text before the class.
        if (ReportRefinesIn(GetFirstToken()))
            return false;
        // A module above the class's definition adds to it, and without a class its layer would be left out.
        const std::vector<VUDModule*>& modules = m_pTransformedModule->GetModules();
        const auto self = std::find(modules.begin(), modules.end(), this);
        if (const auto definition =
                std::find_if(modules.begin(), self, [](const VUDModule* module) { return module->GetMainClass(); });
            definition != self) {
            ErrorLog::Fail("layer " + GetLayer().GetFeatureName() + " holds no class " + GetName() +
                               " that vesk reads (a union, say, a declaration alone, or a class written with "
                               "digraphs), which layer " +
                               (*definition)->GetLayer().GetFeatureName() +
                               " defines: a module above it must refine it, with refines class " + GetName(),
                           GetFilePath());
            m_pTransformedModule->SetInvalid();
            return false;
        }
        return m_bParsed;
    }
    if (m_pSuperInMacro && IsCppModule()) {
        ErrorLog::Fail("super stands in a macro, whose text vesk writes as it is: write the method itself",
                       *m_pSuperInMacro);
        return false;
    }
    // The text after the class goes to the implementation file as it is, where a second refinement is no C++.
    if (ReportRefinesIn(m_pMainClass->Body()->GetLastToken()->next()) || ReportRefinesBeforeMember())
        return false;
    if (m_ClassCount > 1)
        ReportSeveralClasses();
    if (!HasNameOfItsClass())
        return false;
    if (const Tavik::Token* open = IsCppModule() ? FindUnendedLastMember() : nullptr) {
        ErrorLog::Fail("the last member of class " + m_ClassName +
                           " lacks its ';', which the members of the next layer would not stand behind",
                       *open);
        return false;
    }
    if (const Tavik::Token* enclosure = IsCppModule() ? FindWhatEnclosesTheClass() : nullptr) {
        if (enclosure == m_pMainClass->GetToken())
            ErrorLog::Fail("class '" + m_ClassName +
                               "' lies inside a namespace, block or #if of its file; a module's class must stand at "
                               "its top level",
                           GetFilePath());
        else
            ErrorLog::Fail("'" + Str(enclosure->view()) + "' closes nothing that is open in the module of class " +
                               m_ClassName,
                           *enclosure);
        return false;
    }
    if (IsCppModule())
        WarnOfMacrosAroundTheClass();
    return !IsCppModule() || BasesJoinTheClassWhole();
}

/// Fails the run at the first `refines` from `first` on, which no class of the module begins. Beside the class, what
/// an `#if 0` switches off is passed over, as no compiler reads it; in a module without a class, a refinement there is
/// reported, as it is likely the class that was meant. Beside a class, `first` lies behind its head.
bool VUDModule::ReportRefinesIn(const Tavik::Token* first) const
{
    if (m_pMainClass && OnlyTheClassHeadRefines())
        return false;
    for (const Tavik::Token* token = first; token; token = m_pMainClass ? NextOutsideIfZero(*token) : token->next())
        if (token->is(Tavik::TOK_REFINES)) {
            ErrorLog::Fail(WhatRefinesBegins(*token, LanguageOfFile(GetFilePath().View()), m_ClassName), *token);
            m_pTransformedModule->SetInvalid();
            return true;
        }
    return false;
}

/// Whether the head of the class holds the only `refines` that the file was read with, so that neither its body nor
/// the text after it holds one to report.
bool VUDModule::OnlyTheClassHeadRefines() const
{
    return m_bRefinesWordsRead &&
           std::all_of(m_RefinesWords.begin(), m_RefinesWords.end(),
                       [this](const Tavik::Token* word) { return word == m_pMainClass->GetToken(); });
}

/// A method refines the one of its name and parameter types by itself: `refines` in front of a member would be written
/// out as its type.
bool VUDModule::ReportRefinesBeforeMember() const
{
    if (OnlyTheClassHeadRefines())
        return false;
    const TokenRange body = m_pMainClass->Body()->GetTokens();
    for (const Tavik::Token* token = body.first; token && token != body.last; token = NextOutsideIfZero(*token)) {
        if (!token->is(Tavik::TOK_REFINES))
            continue;
        // Asked only here: a run of comments would be passed over again from each of its tokens.
        const Tavik::Token* next = NextSignificant(token);
        if (IsWord(next) && !IsKind(next, Tavik::TOK_CLASS, Tavik::TOK_STRUCT, Tavik::TOK_INTERFACE)) {
            ErrorLog::Fail("refines stands before a class, not a member: leave it out, as a method refines the one "
                           "of its name and parameter types below by itself",
                           *token);
            return true;
        }
    }
    return false;
}

/// The bases of a refinement, or of a class that takes in a mixin, join the head that is written, that of the lowest
/// module or of the mixin's, and the rest of their head is dropped.
bool VUDModule::BasesJoinTheClassWhole() const
{
    const VUDModule* head = m_pTransformation ? m_pTransformation->GetHeadModule() : nullptr;
    // A unit bound at run time composes a part of the class, whose head the callers never see: the class's own counts.
    const bool isPart = IsRefinement() && m_pTransformedModule->HasDynamicLayer();
    const VUDModule* bearer = isPart ? &m_pTransformedModule->GetFirstModule() : head;
    const Tavik::Token* ownDirective = head && head != this ? FindDirectiveInHead() : nullptr;
    if (ownDirective) {
        ErrorLog::Fail("a directive stands in the head of the " + Str(IsRefinement() ? "refinement of " : "class ") +
                           m_ClassName +
                           ", which does not join the head of the composed class: give the base a layer of its own "
                           "instead",
                       *ownDirective);
        return false;
    }
    if (bearer && bearer != this && (!HasSpecifiersOf(*bearer) || !HasTemplateDefaultsOf(*bearer)))
        return false;
    if (IsRefinement() && !NamesBasesAsBelow())
        return false;
    if (!head || head == this)
        return true;
    const Tavik::Token* directive = head->m_pMainClass ? head->FindDirectiveInHead() : nullptr;
    if (directive && !GetBases().empty()) {
        ErrorLog::Fail(Str().Format("the %s%s adds bases to a class head that holds a directive, at %s(%d), which "
                                    "they cannot be placed behind",
                                    IsRefinement() ? "refinement of " : "class ", m_ClassName.c_str(),
                                    head->GetFilePath().c_str(), directive->location().line()),
                       *GetBases().front()->GetFirstToken());
        return false;
    }
    return true;
}

/// Whether the head holds no `final`, `alignas` or attribute but those that the head written for the class bears.
bool VUDModule::HasSpecifiersOf(const VUDModule& bearer) const
{
    std::vector<Str> written;
    for (const TokenRange specifier : bearer.m_pMainClass ? bearer.FindSpecifiersInHead() : std::vector<TokenRange>())
        for (Str& item : SpecifierItems(specifier))
            written.push_back(std::move(item));
    for (const TokenRange specifier : FindSpecifiersInHead()) {
        const std::vector<Str> items = SpecifierItems(specifier);
        if (std::all_of(items.begin(), items.end(), [&written](const Str& item) {
                return std::find(written.begin(), written.end(), item) != written.end();
            }))
            continue;
        // The head of a class that takes in a mixin gives way to the mixin's. A class template's arguments join no
        // head, as a refinement names the template alone.
        Str advice;
        if (IsRefinement() && IsKind(specifier.first, Tavik::TOK_LESS))
            advice = ": a refinement names the class template without arguments, refines class " + m_ClassName;
        else if (IsRefinement())
            advice = ": write it in the head in layer " + bearer.m_pLayer->GetFeatureName();
        ErrorLog::Fail("the head of the " + Str(IsRefinement() ? "refinement of " : "class ") + m_ClassName +
                           " holds " + CodeOf(specifier) + ", which does not join the head of the composed class" +
                           advice,
                       *specifier.first);
        return false;
    }
    return true;
}

/// A base that a lower module names already stays as that module names it, so a refinement may name it again by its
/// name alone or as that module does, with the same access and `virtual`.
bool VUDModule::NamesBasesAsBelow() const
{
    const std::vector<VUDModule*>& modules = m_pTransformedModule->GetModules();
    for (const NodeBaseClass* base : GetBases()) {
        if (!base->HasAccessWord() && !base->IsVirtual())
            continue;
        for (auto below = modules.begin(); below != modules.end() && *below != this; ++below)
            for (const NodeBaseClass* other : (*below)->GetBases())
                if (other->AsString() == base->AsString() &&
                    (other->GetAccessType() != base->GetAccessType() || other->IsVirtual() != base->IsVirtual())) {
                    ErrorLog::Fail("the refinement of " + m_ClassName + " names its base " + base->AsString() + " as " +
                                       CodeOf({base->GetFirstToken(), base->GetLastToken()}) + ", but layer " +
                                       (*below)->GetLayer().GetFeatureName() + " as " +
                                       CodeOf({other->GetFirstToken(), other->GetLastToken()}) +
                                       ", which the composed class keeps: name it as layer " +
                                       (*below)->GetLayer().GetFeatureName() + " does, or by its name alone",
                                   *base->GetFirstToken());
                    return false;
                }
    }
    return true;
}

/// Whether the template header of a refinement gives its parameters no defaults but those of the header written.
bool VUDModule::HasTemplateDefaultsOf(const VUDModule& bearer) const
{
    const NodeTemplateDef* header = IsRefinement() ? m_pMainClass->Decl()->GetTemplDef() : nullptr;
    const NodeTemplateDef* written = bearer.m_pMainClass ? bearer.m_pMainClass->Decl()->GetTemplDef() : nullptr;
    if (!header || !written || !header->HasDefault() || header->GetSpelling() == written->GetSpelling())
        return true;
    ErrorLog::Fail("the head of the refinement of " + m_ClassName + " gives its template parameters the defaults of " +
                       CodeOf(header->GetTokens()) + ", which do not join the head of the composed class, " +
                       CodeOf(written->GetTokens()) + ": write them in the head in layer " +
                       bearer.m_pLayer->GetFeatureName(),
                   *header->GetFirstToken());
    return false;
}

const Tavik::Token* VUDModule::FindDirectiveInHead() const
{
    const Tavik::Token* open = m_pMainClass->Body()->GetFirstToken();
    for (const Tavik::Token* token = m_pMainClass->GetNameNode()->GetLastToken(); token && token != open;
         token = token->next())
        if (IsDirective(*token))
            return token;
    return nullptr;
}

std::vector<const Tavik::Token*> VUDModule::FindMacrosInBody() const
{
    std::vector<const Tavik::Token*> names;
    if (m_pMainClass)
        for (const Tavik::Token& token : m_pMainClass->Body()->GetTokens())
            if (token.is_preprocessor() && token.type() == Tavik::TOK_PRE_DEFINE)
                if (const Tavik::Token* name = NameOnItsLine(token))
                    names.push_back(name);
    return names;
}

/// The attributes of `[[nodiscard, deprecated]]` one by one, as `[[nodiscard]] [[deprecated]]` holds them too; any
/// other specifier whole. Each is spelt without its blanks.
std::vector<Str> VUDModule::SpecifierItems(TokenRange specifier)
{
    Tavik::Token* inner = NextSignificant(specifier.first);
    if (!IsKind(specifier.first, Tavik::TOK_OPEN_SQUARE) || !IsKind(inner, Tavik::TOK_OPEN_SQUARE))
        return {Unspaced(CodeOf(specifier))};
    std::vector<Str> items;
    const Tavik::Token* close = MatchingBracket(inner);
    Tavik::Token* first = NextSignificant(inner); // of the attribute being read
    for (Tavik::Token* token = first; token && token != close; token = NextSignificant(token)) {
        token = EndOfGroup(token);
        const Tavik::Token* next = NextSignificant(token);
        if (next == close || IsKind(next, Tavik::TOK_COMMA)) {
            items.push_back(Unspaced(CodeOf({first, token})));
            first = NextSignificant(next);
        }
    }
    return items;
}

std::vector<TokenRange> VUDModule::FindSpecifiersInHead() const
{
    // `final`, `[[...]]`, or `alignas(...)` with its argument
    const auto specifierAt = [](Tavik::Token& first) {
        Tavik::Token* last = EndOfGroup(&first);
        if (IsKind(NextSignificant(last), Tavik::TOK_OPEN_ROUND))
            last = EndOfGroup(NextSignificant(last));
        return TokenRange{&first, last};
    };
    const auto isSpecifier = [](const Tavik::Token& token) { return !IsBlank(token) && !IsDirective(token); };
    const NodeClassDecl& decl = *m_pMainClass->Decl();
    std::vector<TokenRange> specifiers;
    Tavik::Token* name = decl.GetNameNode()->GetFirstToken();
    for (Tavik::Token* token = decl.GetKeyword() ? decl.GetKeyword()->GetToken()->next() : name; token && token != name;
         token = token->next())
        if (isSpecifier(*token))
            token = specifiers.emplace_back(specifierAt(*token)).last;
    const std::vector<NodeBaseClass*> bases = GetBases();
    const Tavik::Token* open = m_pMainClass->Body()->GetFirstToken();
    for (Tavik::Token* token = decl.GetNameNode()->GetLastToken()->next(); token && token != open;
         token = token->next()) {
        const auto base = std::find_if(bases.begin(), bases.end(),
                                       [token](const NodeBaseClass* entry) { return entry->GetFirstToken() == token; });
        if (base != bases.end())
            token = (*base)->GetLastToken();
        else if (isSpecifier(*token) && !IsKind(token, Tavik::TOK_COLON, Tavik::TOK_COMMA))
            token = specifiers.emplace_back(specifierAt(*token)).last;
    }
    return specifiers;
}

bool VUDModule::HasNameOfItsClass() const
{
    if (!IsClassNamedAfterIt()) {
        ErrorLog::Fail("class-name '" + m_ClassName + "' does not match module name '" + GetName() + "'",
                       GetFilePath());
        return false;
    }
    const Str& baseName = m_pTransformedModule->GetOrigClassName();
    if (IsRefinement() && m_ClassName != baseName) {
        ErrorLog::Fail("refinement-name '" + m_ClassName + "' does not match base name '" + baseName + "'",
                       GetFilePath());
        return false;
    }
    return true;
}

namespace {

/// The names that an enum's body `{ A, B = 2 }` declares.
void AddEnumerators(Tavik::Token* open, std::vector<const Tavik::Token*>& names)
{
    const Tavik::Token* close = EndOfGroup(open);
    bool isNameNext = true;
    for (Tavik::Token* token = NextInBranch(open); token && token != close; token = NextInBranch(EndOfGroup(token))) {
        if (isNameNext && IsName(token))
            names.push_back(token);
        isNameNext = token->is(Tavik::TOK_COMMA);
    }
}

/// Whether a C++ class body holds a word that can begin the declaration of a member type, which most bodies lack.
bool MayDeclareMemberTypes(TokenRange body)
{
    using namespace Tavik;
    for (const Token& token : body)
        switch (token.type()) {
        case TOK_TYPEDEF:
        case TOK_USING:
        case TOK_ENUM:
        case TOK_CLASS:
        case TOK_STRUCT:
        case TOK_UNION: return true;
        default: break;
        }
    return false;
}

} // namespace

const std::vector<const Tavik::Token*>& VUDModule::GetParsedMemberTypes() const
{
    if (!m_ParsedMemberTypes)
        m_ParsedMemberTypes = FindMemberTypes();
    return *m_ParsedMemberTypes;
}

std::vector<const Tavik::Token*> VUDModule::FindMemberTypes(std::vector<const Tavik::Token*>* enumerators) const
{
    using namespace Tavik;
    std::vector<const Token*> names;
    const bool isJavaLike = m_pMainClass && IsJavaLike(m_pMainClass->GetLanguage());
    if (!m_pMainClass || !(IsCppModule() || isJavaLike) ||
        (!isJavaLike && !MayDeclareMemberTypes(m_pMainClass->Body()->GetTokens())))
        return names;
    const Token* close = m_pMainClass->Body()->GetLastToken();
    const Token* start = nullptr;
    const Token* pending = nullptr; // the name of a type whose `{` would define it
    const Token* lastName = nullptr;
    bool hasBrackets = false;
    bool isDelegate = false;
    // As the parser reads the class: the first branch of each conditional that is not `#if 0`.
    for (Token* token = NextInBranch(m_pMainClass->Body()->GetFirstToken()); token && token != close;
         token = NextInBranch(EndOfGroup(token))) {
        if (token->is(TOK_SEMI_COLON) || IsAccessLabel(token)) {
            if (start && start->is(TOK_TYPEDEF) && lastName && !hasBrackets)
                names.push_back(lastName);
            start = pending = lastName = nullptr;
            hasBrackets = isDelegate = false;
            if (!token->is(TOK_SEMI_COLON))
                token = NextInBranch(token); // the label's ":"
            continue;
        }
        if (token->is(TOK_OPEN_CURLY)) {
            if (pending)
                names.push_back(pending);
            if (enumerators && start && start->is(TOK_ENUM) && !IsKind(NextSignificant(start), TOK_CLASS, TOK_STRUCT))
                AddEnumerators(token, *enumerators);
            start = pending = lastName = nullptr;
            hasBrackets = isDelegate = false;
            continue;
        }
        if (!start && token->is(TOK_TEMPLATE)) {
            if (Token* open = NextInBranch(token); IsKind(open, TOK_LESS))
                token = EndOfGroup(open);
            continue;
        }
        if (!start) {
            start = token;
            const Token* next = NextSignificant(token);
            if (token->is(TOK_ENUM) && IsKind(next, TOK_CLASS, TOK_STRUCT))
                next = NextSignificant(next);
            // Not `struct Node* Find();` or `struct Node n{1};`: a definition's name stands before its body or bases.
            const Token* behind = NextSignificant(next);
            if (IsKind(token, TOK_ENUM, TOK_CLASS, TOK_STRUCT, TOK_UNION) && IsName(next) &&
                (IsKind(behind, TOK_OPEN_CURLY, TOK_COLON) || HasText(behind, "final")))
                pending = next;
            else if (token->is(TOK_USING) && IsName(next) && HasText(NextSignificant(next), "="))
                names.push_back(next);
        }
        if (const Token* next = isJavaLike && !pending && !hasBrackets ? NextSignificant(token) : nullptr;
            IsName(next)) {
            if (IsKind(token, TOK_ENUM, TOK_CLASS, TOK_STRUCT) || HasText(token, "interface"))
                pending = next; // also behind its modifiers: `static class Tag {`
            else if (HasText(token, "record") && IsKind(NextSignificant(next), TOK_OPEN_ROUND, TOK_LESS))
                names.push_back(next); // with a body or without: `record Point(int X);`
        }
        isDelegate = isDelegate || (isJavaLike && HasText(token, "delegate"));
        if (isDelegate && !hasBrackets && IsName(token) && IsKind(NextSignificant(token), TOK_OPEN_ROUND))
            names.push_back(token); // `delegate int Handler(int code);`
        // `typedef int (*Fn)(int);` names its type inside brackets, `typedef decltype(Get()) Result;` does not.
        hasBrackets = hasBrackets ||
                      (IsKind(token, TOK_OPEN_ROUND, TOK_OPEN_SQUARE) && !HasText(PrevSignificant(token), "decltype"));
        lastName = IsName(token) ? token : lastName;
    }
    return names;
}

/// A declaration that runs into the class's "}", such as `int m_N = 0 }` or `int Size() const }`. Macros, such as
/// `COUNTED(Clock)` lines one after another, may end without one.
const Tavik::Token* VUDModule::FindUnendedLastMember() const
{
    const Tavik::Token* close = m_pMainClass->Body()->GetLastToken();
    // The start of the statement: behind the last ";", "}", "{" or label at the top level of the body, in the text
    // that a compiler reads.
    const Tavik::Token* start = nullptr;
    int words = 0;
    bool hasValue = false;
    Tavik::Token* end = nullptr;
    for (Tavik::Token* token = NextCompiled(m_pMainClass->Body()->GetFirstToken()); token && token != close;
         token = NextCompiled(end)) {
        end = EndOfGroup(token);
        if (IsKind(token, Tavik::TOK_SEMI_COLON, Tavik::TOK_CLOSE_CURLY, Tavik::TOK_COLON) ||
            (token->is(Tavik::TOK_OPEN_CURLY) && end != close)) {
            start = nullptr;
            words = 0;
            hasValue = false;
            continue;
        }
        if (!start)
            start = token;
        words += IsWord(token) && !IsKind(NextSignificant(end), Tavik::TOK_COLON_COLON) ? 1 : 0;
        hasValue = hasValue || HasText(token, "=");
    }
    return start && (hasValue || (words >= 2 && !IsMacroName(start))) ? start : nullptr;
}

const VUDModule::Macro* VUDModule::FindMacro(std::string_view name) const
{
    for (const Macro& macro : m_Macros)
        if (!macro.isUndefined && macro.name->view() == name)
            return &macro;
    return nullptr;
}

/// What follows the class goes to the implementation file, and vesk's own guard closes the header. A "{" or `#if`
/// left open before the class, or a "}" or `#endif` that closes nothing, would leave both files broken; so would
/// the call of a macro of the module whose text does so, such as `#define APP_BEGIN namespace app {`. A ")" or "]"
/// that closes nothing, in the class or beside it, would break the file it goes to. Brackets under `#if 0` are no
/// code and count for nothing. Returns the class's own token in the first case, the closing token in the others, and
/// null when the class stands at the top level.
const Tavik::Token* VUDModule::FindWhatEnclosesTheClass() const
{
    int braces = 0;
    int conditionals = 0;
    BracketDepth brackets;
    // Each walk stops at the first token that closes nothing, so the depths are never below zero before a token, and
    // one that changes none of them is answered by its kind alone.
    const auto closesNothing = [&](const Tavik::Token& token) {
        if (IsDirective(token)) { // whose brackets are no code
            brackets.OnToken(token);
            conditionals += ConditionalDepthChange(token);
            return conditionals < 0;
        }
        switch (token.type()) {
        case Tavik::TOK_OPEN_ROUND:
        case Tavik::TOK_CLOSE_ROUND:
        case Tavik::TOK_OPEN_SQUARE:
        case Tavik::TOK_CLOSE_SQUARE: return !brackets.OnToken(token);
        case Tavik::TOK_OPEN_CURLY: ++braces; return false;
        case Tavik::TOK_CLOSE_CURLY: return --braces < 0;
        default: break;
        }
        if (const Macro* macro = !m_Macros.empty() && token.is_identifier() ? FindMacro(token.view()) : nullptr)
            braces += BraceBalance(*macro);
        return braces < 0;
    };
    const Tavik::Token* head = m_pMainClass->GetToken();
    for (const Tavik::Token* token = GetFirstToken(); token && token != head; token = NextOutsideIfZero(*token))
        if (closesNothing(*token))
            return token;
    if (braces != 0 || conditionals != 0)
        return head;
    const Tavik::Token* bodyEnd = m_pMainClass->Body()->GetLastToken();
    for (const Tavik::Token* token = head; token && token != bodyEnd; token = NextOutsideIfZero(*token))
        if (!brackets.OnToken(*token))
            return token;
    for (const Tavik::Token* token = bodyEnd->next(); token; token = NextOutsideIfZero(*token))
        if (closesNothing(*token))
            return token;
    return nullptr;
}

/// The first call of a macro in capitals, outside any braces and on lines of its own, such as `APP_BEGIN_NAMESPACE`
/// or `END_NAMESPACE(app)`, that the module does not define; or null.
const Tavik::Token* VUDModule::FindLoneMacroCall(const Tavik::Token* first, const Tavik::Token* end) const
{
    int braces = 0;
    for (const Tavik::Token* token = first; token && token != end; token = token->next()) {
        if (IsDirective(*token))
            continue;
        braces += token->type() == Tavik::TOK_OPEN_CURLY ? 1 : token->type() == Tavik::TOK_CLOSE_CURLY ? -1 : 0;
        if (braces != 0 || !IsMacroName(token) || FindMacro(token->view()))
            continue;
        const Tavik::Token* after = NextSignificant(token);
        const Tavik::Token* last = IsKind(after, Tavik::TOK_OPEN_ROUND) ? MatchingBracket(after) : token;
        if (last && IsAloneOnItsLines(*token, *last))
            return token;
    }
    return nullptr;
}

/// A macro of another file may open a scope in front of the class that one after it closes, as braces would, which
/// vesk cannot see.
void VUDModule::WarnOfMacrosAroundTheClass() const
{
    const Tavik::Token* opener = FindLoneMacroCall(GetFirstToken(), m_pMainClass->GetToken());
    const Tavik::Token* closer =
        opener ? FindLoneMacroCall(m_pMainClass->Body()->GetLastToken()->next(), nullptr) : nullptr;
    if (closer)
        ErrorLog::OnWarning("the macro " + Str(opener->view()) + " in front of class " + m_ClassName +
                                " may open a scope, such as a namespace, that the macro " + Str(closer->view()) +
                                " after it closes: the text after the class goes to the source file, and the header "
                                "would leave the scope open; a module's class must stand at the top level of its file",
                            *opener);
}

void VUDModule::ReportSeveralClasses() const
{
    Str list;
    for (const NodeClassDef* classDef : GetOwnClasses())
        list << (list.IsEmpty() ? "" : ", ") << classDef->GetName()->c_str();
    PrintError(Str().Format("found %d(%s) classes, but only one class allowed; using class %s", m_ClassCount,
                            list.c_str(), m_ClassName.c_str()),
               0);
}

bool VUDModule::DoTransformation()
{
    const auto run = [](BaseTransform&& transform) {
        transform.Init();
        return transform.Transform();
    };
    if (!m_pMainClass)
        return true;
    return m_pTransformedModule->IsPureVarizaz() ? run(VarizazTransform(*this)) : run(CombinedTransform(*this));
}

Str VUDModule::GetBindingUnitName() const
{
    return m_pLayer->GetBindingName();
}

bool VUDModule::IsMetaLayerModule() const
{
    return m_pLayer->IsMeta();
}

bool VUDModule::ForceStaticCompose() const
{
    return m_pLayer->IsMeta() || m_pLayer->IsStatic();
}

bool VUDModule::IsFinal() const
{
    return m_pTransformedModule && m_pTransformedModule->GetModules().back() == this;
}

bool VUDModule::GenerateVarizaz() const
{
    return m_pTransformation && m_pTransformation->IsVarizazTransformation();
}

Tavik::Token* VUDModule::GetFirstToken() const
{
    return GetParseUnit() ? GetParseUnit()->GetFirstToken() : nullptr;
}

bool VUDModule::IsRefinement() const
{
    return m_pMainClass && m_pMainClass->IsRefinement();
}

bool VUDModule::HoldsCode() const
{
    const Tavik::Token* first = GetFirstToken();
    return first && ((!IsBlank(*first) && !IsDirective(*first)) || NextSignificant(first));
}

const Str& VUDModule::GetSuperclassLayer() const
{
    return m_SuperclassLayer.IsEmpty() ? GetLayer().GetFeatureName() : m_SuperclassLayer;
}

const VUDModule* VUDModule::GetModuleBelow() const
{
    const std::vector<VUDModule*>& modules = m_pTransformedModule->GetModules();
    const auto at = std::find(modules.begin(), modules.end(), this);
    return at != modules.begin() && at != modules.end() ? *(at - 1) : nullptr;
}

/// Read once, before any text is transformed, for all members: a class may have thousands.
void VUDModule::ReadAccessLayout()
{
    m_AccessLayout = {};
    if (!m_pMainClass)
        return;
    const NodeBlock& body = *m_pMainClass->Body();
    // Only a refinement's members can take the access of the module below.
    const bool takesAccessBelow = IsRefinement();
    std::unordered_set<const Tavik::Token*> beforeFirstLabel;
    const Tavik::Token* lastLabel = nullptr;
    int depth = 0; // of braces inside the body
    for (const Tavik::Token* token = body.GetFirstToken()->next(); token && token != body.GetLastToken();
         token = NextOutsideIfZero(*token)) {
        depth += token->is(Tavik::TOK_OPEN_CURLY) ? 1 : token->is(Tavik::TOK_CLOSE_CURLY) ? -1 : 0;
        if (depth == 0 && IsAccessLabel(token))
            lastLabel = token;
        else if (depth == 0 && !lastLabel && takesAccessBelow)
            beforeFirstLabel.insert(token);
    }
    if (lastLabel)
        m_AccessLayout.atEnd = ConvertToAccessType(lastLabel->type());
    for (const ModuleMethod& method : m_Methods)
        for (const NodeFuncDecl* decl : method.decls)
            if (decl->GetClass() == m_pMainClass && beforeFirstLabel.count(decl->GetFirstToken()) != 0)
                m_AccessLayout.beforeFirstLabel.insert(decl);
}

AccessTypes VUDModule::GetAccessAtEnd() const
{
    if (!m_pMainClass)
        return AccessTypes::Public;
    if (m_AccessLayout.atEnd)
        return *m_AccessLayout.atEnd;
    const VUDModule* below = IsRefinement() ? GetModuleBelow() : nullptr;
    return below ? below->GetAccessAtEnd() : m_pMainClass->Decl()->GetDefaultAccess();
}

bool VUDModule::TakesAccessOfModuleBelow(const FuncInfo& func) const
{
    const NodeFuncDecl* decl = func.GetDecl();
    const NodeClassDef* owner = decl ? decl->GetClass() : nullptr;
    if (!owner || owner != m_pMainClass || !IsRefinement() || !decl->IsInClassBody() ||
        owner->Decl()->GetDefaultAccess() == AccessTypes::Public)
        return false;
    return m_AccessLayout.beforeFirstLabel.count(decl) != 0;
}

AccessTypes VUDModule::GetAccessAsComposed(const FuncInfo& func) const
{
    const VUDModule* below = TakesAccessOfModuleBelow(func) ? GetModuleBelow() : nullptr;
    return below ? below->GetAccessAtEnd() : func.GetAccessType();
}

std::vector<NodeBaseClass*> VUDModule::GetBases() const
{
    std::vector<NodeBaseClass*> bases;
    if (const NodeBaseClassDecl* list = m_pMainClass ? m_pMainClass->GetBaseClassDecl() : nullptr)
        for (int i = 0; i < list->GetChildCount(); ++i)
            bases.push_back(list->GetBase(i));
    return bases;
}

bool VUDModule::GetBaseClass(Str& text) const
{
    const std::vector<NodeBaseClass*> bases = GetBases();
    if (!bases.empty())
        text = bases.front()->AsString();
    else if (const TokenRange extended = m_pMainClass ? FindJavaSuperclass(*m_pMainClass) : TokenRange())
        text = CodeOf(extended);
    else
        return false;
    return true;
}

void VUDModule::GetMembers(MapStringTo<MemberInfo*>& members) const
{
    for (const ModuleMethod& method : m_Methods)
        if (!method.info->IsConstructor() && !method.info->IsDestructor())
            members.SetAt(method.info->GetName()->c_str(), method.info);
    for (MemberVarInfo* field : m_Fields)
        members.SetAt(field->GetName()->c_str(), field);
}

NodeFuncDecl* VUDModule::GetMethod(const FuncInfo& func) const
{
    for (const ModuleMethod& method : m_Methods)
        if (method.info->IsSame(func))
            return method.info->GetDecl();
    return nullptr;
}

bool VUDModule::DefinesOnlyAfterTheClass(const FuncInfo& func) const
{
    return std::any_of(m_Methods.begin(), m_Methods.end(), [&](const ModuleMethod& method) {
        return method.info->GetDef() && !IsDeclaredInClass(method) && method.info->IsSame(func);
    });
}

bool VUDModule::HasMethodObject(const FuncInfo& func) const
{
    return func.GetModule() == this;
}

void VUDModule::PrintError(const Str& message, int line) const
{
    ErrorLog::OnError(message, GetFilePath(), line);
}

void VUDModule::PrintWarning(const Str& message, int line) const
{
    ErrorLog::OnWarning(message, GetFilePath(), line);
}
