// The names under which a VUDModule appears in the product, and the pieces of text it contributes around its class.

#include "composer/ErrorLog.h"
#include "composer/Layer.h"
#include "composer/LayerStack.h"
#include "composer/TransformedModule.h"
#include "composer/UsedClasses.h"
#include "composer/VUDModule.h"
#include "composer/transform/CodeEdits.h"
#include "composer/transform/CodeWriter.h"
#include "composer/transform/CombinedTransform.h"
#include "composer/transform/ModuleTransform.h"
#include "composer/transform/OutFile.h"
#include "parser/tree/NodeBaseClass.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDecl.h"
#include "parser/tree/NodeFuncDef.h"

#include <algorithm>
#include <functional>

using namespace Tavik;

Str VUDModule::GetClassName() const
{
    return m_pMainClass ? m_pMainClass->GetName()->c_str() : "NULL";
}

Str VUDModule::GetPrintName() const
{
    return m_bMixin ? m_MixinName + " (mixin applied to " + GetName() + ")" : GetName();
}

Str VUDModule::GetDelegationObjectName() const
{
    if (!m_pTransformedModule)
        return {};
    return m_pTransformedModule->HoldsClass()
               ? CombinedTransform::GetTransformedClassName(GetName(), GetBindingUnitName())
               : GetName();
}

Str VUDModule::GetDelegationObjectDir() const
{
    return m_pLayer->GetOutDir() + "/";
}

Str VUDModule::GetDelegationObjectPath() const
{
    return m_pTransformedModule ? GetDelegationObjectDir() + GetDelegationObjectName() : Str();
}

Str VUDModule::GetDeclFilePath() const
{
    if (!m_pTransformation)
        return {};
    return m_pTransformedModule->IsPureVarizaz() ? m_pTransformation->GetDeclFilePath() : GetDelegationObjectPath();
}

Str VUDModule::GetGeneratedDeclFileExt() const
{
    return m_pModule->GetFileType() == FileTypes::Jak ? Str("java") : m_pModule->GetDeclFile().GetExt();
}

Str VUDModule::GetGeneratedImplFileExt() const
{
    return Module::ConvertToImplFileExt(m_pModule->GetDeclFile().GetExt());
}

OutFile* VUDModule::GetDeclFile() const
{
    return GenerateVarizaz() ? m_pTransformation->GetDeclFile() : nullptr;
}

OutFile* VUDModule::GetImplFile() const
{
    return GenerateVarizaz() ? m_pTransformation->GetImplFile() : nullptr;
}

StringArray* VUDModule::GetIncludes() const
{
    return GenerateVarizaz() ? &m_pTransformation->GetModuleIncludes().GetHeaderIncludes() : nullptr;
}

/// The ";" of the class; its "}" where there is none.
Token* VUDModule::FindClassEnd() const
{
    Token* close = m_pMainClass->Body()->GetLastToken();
    Token* token = NextSignificant(close);
    if (IsCppModule())
        while (token && !token->is(TOK_SEMI_COLON))
            token = NextSignificant(EndOfGroup(token));
    return IsKind(token, TOK_SEMI_COLON) ? token : close;
}

TokenRange VUDModule::GetTrailingText() const
{
    return {m_pMainClass ? FindClassEnd()->next() : nullptr, nullptr};
}

namespace {

bool IsPragma(const Token& token)
{
    return token.is_directive() && token.type() == TOK_DIR_PRAGMA;
}

/// The bodies of a module's methods, as the parse paired their braces, ordered by the address of their "{" to be
/// looked up.
using BodyEnds = std::vector<TokenRange>;

BodyEnds FindBodyEnds(const std::vector<ModuleMethod>& methods)
{
    BodyEnds bodies;
    for (const ModuleMethod& method : methods)
        for (const NodeFuncDecl* decl : method.decls)
            if (const NodeBlock* body = decl->IsHead() ? decl->GetDef()->Body() : nullptr)
                bodies.push_back(body->GetTokens());
    const auto byOpen = [](const TokenRange a, const TokenRange b) { return std::less<>()(a.first, b.first); };
    std::sort(bodies.begin(), bodies.end(), byOpen);
    return bodies;
}

/// The "}" that closes `open`: the one that the parse found for a body, unless an edit has taken it out since.
Token* ClosingCurly(Token* open, const BodyEnds* bodyEnds)
{
    if (bodyEnds) {
        const auto found =
            std::lower_bound(bodyEnds->begin(), bodyEnds->end(), open,
                             [](const TokenRange body, Token* key) { return std::less<>()(body.first, key); });
        if (found != bodyEnds->end() && found->first == open && found->last && found->last->is(TOK_CLOSE_CURLY))
            return found->last;
    }
    return MatchingBracket(open);
}

/// Whether the text holds a directive that the templates behind it may depend on: one at its top level, or one in a
/// body that defines a macro or includes a file, which reaches further than the body. A conditional in a body only
/// chooses what that body does.
bool HoldsDirectiveOfItsOwn(TokenRange text, const BodyEnds& bodyEnds)
{
    for (Token* token = text.first; token; token = token == text.last ? nullptr : token->next()) {
        if (IsDirective(*token))
            return true;
        if (!IsKind(token, TOK_OPEN_CURLY))
            continue;
        Token* close = ClosingCurly(token, &bodyEnds);
        if (!close)
            return true;
        for (const Token& inner : TokenRange{token, close})
            if (inner.is_preprocessor() && (inner.type() == TOK_PRE_DEFINE || inner.type() == TOK_PRE_UNDEF ||
                                            inner.type() == TOK_PRE_INCLUDE || inner.type() == TOK_PRE_INCLUDE_NEXT))
                return true;
        token = close;
    }
    return false;
}

/// Follows the `#pragma pack` lines of a text, to tell whether they leave what follows packed: by a `pack(1)`, or a
/// `pack(push, 1)` that no `pop` ends. The lines in every branch of a conditional count.
class PackState {
public:
    /// `pragma` is what follows the word `#pragma`.
    void Pass(std::string_view pragma)
    {
        const size_t word = pragma.find_first_not_of(" \t");
        const size_t open = pragma.find('(', word);
        if (word == std::string_view::npos || pragma.substr(word, 4) != "pack" || open == std::string_view::npos)
            return;
        const std::string_view arguments = pragma.substr(open + 1, pragma.find(')', open) - open - 1);
        const bool hasAlignment = arguments.find_first_of("0123456789") != std::string_view::npos;
        if (arguments.find("push") != std::string_view::npos) {
            m_Saved.push_back(m_bPacked);
            m_bPacked = m_bPacked || hasAlignment;
        } else if (arguments.find("pop") != std::string_view::npos) {
            m_bPacked = !m_Saved.empty() && m_Saved.back();
            if (!m_Saved.empty())
                m_Saved.pop_back();
        } else if (arguments.find("show") == std::string_view::npos) {
            m_bPacked = hasAlignment;
        }
    }
    bool IsPacked() const { return m_bPacked; }

private:
    std::vector<bool> m_Saved;
    bool m_bPacked = false;
};

/// Each run of comments from `first` up to `end`, on a line of its own.
Str CommentLines(Token* first, const Token* end)
{
    Str lines;
    for (Token* token = first; token && token != end; token = token->next()) {
        if (!token->is_comment())
            continue;
        Token* last = token;
        while (last->next() != end && last->next()->is_comment())
            last = last->next();
        lines << '\n' << TextOf({token, last});
        token = last;
    }
    return lines;
}

/// The end of the declaration or definition that starts at `first`: its ";", or the "}" of its body (and of the last
/// handler of a function-try-block). Braces that initialise a member or a variable (`m_N{2}`, `= {1, 2}`) go on.
/// The bodies that `bodyEnds` holds need not be walked.
Token* EndOfDeclaration(Token* first, const BodyEnds* bodyEnds = nullptr)
{
    for (Token* token = first; token; token = NextSignificant(token)) {
        if (token->is(TOK_SEMI_COLON))
            return token;
        if (!token->is(TOK_OPEN_CURLY)) {
            token = EndOfGroup(token);
            continue;
        }
        Token* close = ClosingCurly(token, bodyEnds);
        if (!IsKind(NextSignificant(close), TOK_CATCH, TOK_OPEN_CURLY, TOK_COMMA, TOK_SEMI_COLON))
            return close;
        token = close;
    }
    return nullptr;
}

/// `template <...>` in front: a template, or an explicit specialization.
bool HasTemplateHeader(TokenRange item)
{
    return item.first->is(TOK_TEMPLATE) && HasText(NextSignificant(item.first), "<");
}

/// The first token outside the item's brackets for which `matches` holds, or null.
template <class Predicate>
Token* FindAtTopLevel(TokenRange item, Predicate matches)
{
    for (Token* token = item.first; token; token = NextSignificant(EndOfGroup(token))) {
        if (matches(*token))
            return token;
        if (token == item.last || EndOfGroup(token) == item.last)
            break;
    }
    return nullptr;
}

/// Whether the item gives a value, with "=" or braces: a definition of a field.
bool HasInitializer(TokenRange item)
{
    return FindAtTopLevel(item, [](const Token& token) { return HasText(&token, "=") || token.is(TOK_OPEN_CURLY); });
}

/// A deduction guide of a class template, `Box(const char*) -> Box<std::string>;`, perhaps `explicit`.
bool IsDeductionGuide(TokenRange item)
{
    Token* name = item.first->is(TOK_EXPLICIT) ? NextSignificant(item.first) : item.first;
    Token* open = name && name->is(TOK_ID) ? NextSignificant(name) : nullptr;
    return IsKind(open, TOK_OPEN_ROUND) && IsKind(NextSignificant(EndOfGroup(open)), TOK_ARROW) &&
           item.last->is(TOK_SEMI_COLON);
}

/// A variable defined `inline`, as `inline int Cart::s_Count = 1;`, which every file that uses it must define.
Token* FindInlineOfVariable(TokenRange item)
{
    Token* inlineWord = nullptr;
    for (Token* token = item.first; token && token != item.last; token = NextSignificant(EndOfGroup(token))) {
        if (token->is(TOK_INLINE) && !IsKind(NextSignificant(token), TOK_NAMESPACE))
            inlineWord = token;
        if (IsKind(token, TOK_OPEN_ROUND, TOK_OPEN_SQUARE, TOK_OPEN_CURLY) || HasText(token, "="))
            return token->is(TOK_OPEN_ROUND) || !item.last->is(TOK_SEMI_COLON) ? nullptr : inlineWord;
    }
    return item.last->is(TOK_SEMI_COLON) ? inlineWord : nullptr;
}

/// Code that a compiler needs wherever it is used, as its uses must see it: a template, an explicit specialization
/// of a function or a field (each made inline), a `constexpr` or `consteval` function, an `inline` variable, a
/// deduction guide. The declaration of a specialization, which the source file goes on to define, stays there, and so
/// does an explicit instantiation.
bool NeedsHeader(TokenRange item)
{
    if (HasTemplateHeader(item))
        return !EndOfEmptyTemplateHeader(item.first) || item.last->is(TOK_CLOSE_CURLY) || HasInitializer(item);
    if (IsDeductionGuide(item) || FindInlineOfVariable(item))
        return true;
    for (const Token* token = item.first; token && token != item.last; token = NextSignificant(token))
        if (HasText(token, "constexpr") || HasText(token, "consteval"))
            return true;
        else if (token->is(TOK_OPEN_ROUND) || token->is(TOK_OPEN_CURLY))
            return false;
    return false;
}

/// Whether the item specializes a template that is declared elsewhere, whose callers would use the primary template
/// where they do not see it: `template <> struct std::hash<Cart> {...};`, `template <class T> struct
/// std::hash<Box<T>> {...};` or `template <> int Get<int>(const Cart&) {...}`.
bool IsSpecialization(TokenRange item)
{
    if (!HasTemplateHeader(item) || EndOfEmptyTemplateHeader(item.first))
        return HasTemplateHeader(item);
    Token* word = NextSignificant(MatchingAngle(NextSignificant(item.first)));
    if (!IsKind(word, TOK_CLASS, TOK_STRUCT, TOK_UNION))
        return false;
    do
        word = NextSignificant(word);
    while (IsName(word) || IsKind(word, TOK_COLON_COLON));
    return HasText(word, "<");
}

/// A function defined with its body for its file alone, `static` or `inline`, as `static void Note(int n) {...}`.
bool IsFileLocalFunction(TokenRange item)
{
    if (!item.last->is(TOK_CLOSE_CURLY))
        return false;
    for (Token* token = item.first; token && token != item.last; token = NextSignificant(EndOfGroup(token)))
        if (IsKind(token, TOK_STATIC, TOK_INLINE))
            return true;
        else if (IsKind(token, TOK_OPEN_ROUND, TOK_OPEN_CURLY) || HasText(token, "="))
            return false;
    return false;
}

/// The member that the class's name at `token` qualifies, as `Total` of `int Cart::Total() const {...}`, `Cart` of
/// `Cart::Cart() : m_N{2} {}` or `s_Count` of `template <> int Box<char>::s_Count = 0;`: the class's name, perhaps with
/// template arguments, then `::` and the member, where a `Cart::Kind Describe(...)` names only a type of the class. A
/// member of a nested class, as `int Cart::Line::Price() const {...}`, is one of the class too. Null for any other
/// token.
const Token* QualifiedMember(const Token& token, std::string_view className)
{
    if (token.view() != className)
        return nullptr;
    const Token* separator = NextSignificant(&token);
    if (HasText(separator, "<"))
        separator = NextSignificant(MatchingAngle(separator));
    const Token* member = NextSignificant(separator);
    if (!IsKind(separator, TOK_COLON_COLON) || !member)
        return nullptr;
    while (member->is(TOK_ID) && IsKind(NextSignificant(member), TOK_COLON_COLON))
        if (!(member = NextSignificant(NextSignificant(member))))
            return nullptr;
    const Token* after = member->is(TOK_TILDE) || member->is(TOK_OPERATOR) ? nullptr : NextSignificant(member);
    const bool isMember = !after || IsKind(after, TOK_OPEN_ROUND, TOK_OPEN_SQUARE, TOK_OPEN_CURLY, TOK_SEMI_COLON) ||
                          HasText(after, "=") || HasText(after, "<");
    return isMember ? member : nullptr;
}

/// The first name of a member of the class in the item, as QualifiedMember tells it; else null.
Token* FindMemberName(TokenRange item, std::string_view className)
{
    return FindAtTopLevel(item,
                          [className](const Token& token) { return QualifiedMember(token, className) != nullptr; });
}

/// Whether the item names a member of the class.
bool DefinesMember(TokenRange item, std::string_view className)
{
    return FindMemberName(item, className) != nullptr;
}

/// The name that a declaration gives: the word in front of the first "(", "[", "{", "=" or ";" outside its brackets,
/// as `Clamp` of `static int Clamp(int n) {...}`; empty where there is none.
const Token* DeclaredName(TokenRange item)
{
    const Token* previous = nullptr;
    for (Token* token = item.first; token; token = NextSignificant(EndOfGroup(token))) {
        if (IsKind(token, TOK_OPEN_ROUND, TOK_OPEN_SQUARE, TOK_OPEN_CURLY, TOK_SEMI_COLON) || HasText(token, "="))
            return IsName(previous) ? previous : nullptr;
        if (token == item.last)
            break;
        previous = token;
    }
    return nullptr;
}

/// The names that the declarations from `first` up to `stop` define for their file alone: with `static`, or all of
/// them where `isUnnamed` says that they stand in an unnamed namespace, which may nest.
void AddFileLocalNames(Token* first, const Token* stop, bool isUnnamed, const BodyEnds& bodyEnds,
                       std::vector<const Token*>& names)
{
    for (Token* token = first; token && token != stop; token = token->next()) {
        if (token->is_preprocessor() && !(token = EndOfDirective(*token)))
            return;
        if (IsBlank(*token) || IsDirective(*token))
            continue;
        Token* end = EndOfDeclaration(token, &bodyEnds);
        if (!end)
            return;
        Token* open = NextSignificant(token);
        if (token->is(TOK_NAMESPACE) && IsKind(open, TOK_OPEN_CURLY))
            AddFileLocalNames(open->next(), MatchingBracket(open), true, bodyEnds, names);
        else if (const Token* name = isUnnamed || token->is(TOK_STATIC) ? DeclaredName({token, end}) : nullptr)
            names.push_back(name);
        token = end;
    }
}

/// Whether a declaration outside the class makes something that a second copy would make again: not a `using` or an
/// alias of a type defined elsewhere, or a namespace that only declares.
bool DefinesSomethingOfItsOwn(TokenRange item)
{
    if (IsKind(item.first, TOK_USING, TOK_TYPEDEF)) // `typedef struct { int value; } Reading;` defines the struct
        return FindAtTopLevel(item, [](const Token& token) { return token.is(TOK_OPEN_CURLY); }) != nullptr;
    if (!item.first->is(TOK_NAMESPACE))
        return HasInitializer(item);
    Token* open = FindAtTopLevel(item, [](const Token& token) { return token.is(TOK_OPEN_CURLY); });
    for (Token* token = open ? NextSignificant(open) : nullptr; token && token != item.last;
         token = NextSignificant(token)) {
        Token* end = EndOfDeclaration(token);
        if (!end || DefinesSomethingOfItsOwn({token, end}))
            return true;
        token = end;
    }
    return false;
}

/// Whether every unit may hold a copy of the item without a second definition at link time: a declaration of internal
/// linkage (`static`, `constexpr`, an unnamed namespace), an alias or `using`, a type, a template, inline code, an
/// `extern` declaration, or a named namespace that holds only such.
bool MayStandInEachUnit(TokenRange item)
{
    Token* first = item.first;
    if (IsKind(first, TOK_USING, TOK_TYPEDEF) || HasText(first, "static_assert"))
        return true;
    if (HasTemplateHeader(item))
        return !EndOfEmptyTemplateHeader(first);
    if (IsKind(first, TOK_CLASS, TOK_STRUCT, TOK_UNION, TOK_ENUM)) // a type, or only its name: not `struct S* p;`
        return item.last->is(TOK_SEMI_COLON) && (IsKind(PrevSignificant(item.last), TOK_CLOSE_CURLY) ||
                                                 NextSignificant(NextSignificant(first)) == item.last);
    if (first->is(TOK_NAMESPACE)) {
        Token* open = FindAtTopLevel(item, [](const Token& token) { return token.is(TOK_OPEN_CURLY); });
        if (!open || NextSignificant(first) == open)
            return true;
        for (Token* token = NextSignificant(open); token && token != item.last; token = NextSignificant(token)) {
            Token* end = EndOfDeclaration(token);
            if (!end || !MayStandInEachUnit({token, end}))
                return false;
            token = end;
        }
        return true;
    }
    for (Token* token = first; token && token != item.last; token = NextSignificant(EndOfGroup(token))) {
        if (IsKind(token, TOK_OPEN_ROUND, TOK_OPEN_CURLY) || HasText(token, "="))
            break;
        if (IsKind(token, TOK_STATIC, TOK_INLINE) || HasText(token, "constexpr") || HasText(token, "consteval"))
            return true;
        if (token->is(TOK_EXTERN))
            return !HasInitializer(item) && !item.last->is(TOK_CLOSE_CURLY);
    }
    return false;
}

/// The name of the type that a declaration outside a class gives: that of an enum, of a class with a body or bases,
/// of an alias or of a typedef such as `typedef int Watt;`; null for other declarations.
const Token* DeclaredTypeName(TokenRange item)
{
    Token* kind = item.first;
    if (kind->is(TOK_TEMPLATE) && IsKind(NextSignificant(kind), TOK_LESS))
        kind = NextSignificant(EndOfGroup(NextSignificant(kind)));
    const Token* name = NextSignificant(kind);
    if (IsKind(kind, TOK_ENUM) && IsKind(name, TOK_CLASS, TOK_STRUCT))
        name = NextSignificant(name);
    const Token* behind = IsName(name) ? NextSignificant(name) : nullptr;
    if (IsKind(kind, TOK_ENUM) ||
        (IsKind(kind, TOK_CLASS, TOK_STRUCT, TOK_UNION) &&
         (IsKind(behind, TOK_OPEN_CURLY, TOK_COLON) || HasText(behind, "final"))) ||
        (IsKind(kind, TOK_USING) && HasText(behind, "=")))
        return behind ? name : nullptr;
    const Token* last = IsKind(kind, TOK_TYPEDEF) && item.last ? PrevSignificant(item.last) : nullptr;
    return IsName(last) ? last : nullptr;
}

/// The declarations from `first` up to `stop`, or to the end where it is null, past blanks, directives and what `#if 0`
/// switches off. One that the text ends inside comes last, without an end.
std::vector<TokenRange> DeclarationsIn(Token* first, const Token* stop)
{
    std::vector<TokenRange> declarations;
    for (Token* token = first; token && token != stop; token = token->next()) {
        if (token->is_preprocessor() && !(token = EndOfDirectiveOutsideIfZero(*token)))
            break; // a directive that ends the module without a line break
        if (IsBlank(*token) || IsDirective(*token))
            continue;
        Token* end = EndOfDeclaration(token);
        declarations.push_back({token, end});
        if (!end)
            break;
        token = end;
    }
    return declarations;
}

/// The name that a declaration gives, that of an operator too: `operator<<` of `std::ostream& operator<<(...);`, up to
/// the bracket that opens its parameters. Empty where there is none.
Str DeclaredNameOrOperator(TokenRange item)
{
    if (const Token* name = DeclaredName(item))
        return Str(name->view());
    for (Token* token = item.first; token && token != item.last; token = NextSignificant(EndOfGroup(token))) {
        if (!token->is(TOK_OPERATOR))
            continue;
        Token* last = NextSignificant(token); // the symbol, or the `(` of `operator()`
        while (last && last != item.last && !IsKind(NextSignificant(last), TOK_OPEN_ROUND))
            last = NextSignificant(last);
        return last && last != item.last ? Unspaced(CodeOf({token, last})) : Str();
    }
    return {};
}

/// Whether a declaration in the text gives the name that the item defines, as `void Report(const Shape&);` in front of
/// the class does for its definition after it.
bool IsDeclaredIn(TokenRange text, TokenRange item)
{
    const Str name = DeclaredNameOrOperator(item);
    if (name.IsEmpty())
        return false;
    const std::vector<TokenRange> declarations = DeclarationsIn(text.first, text.last);
    return std::any_of(declarations.begin(), declarations.end(), [&name](TokenRange declaration) {
        return declaration.last && DeclaredNameOrOperator(declaration) == name;
    });
}

/// The types that a member function declared without its body names. A parameter with more type behind its name,
/// such as an array or a function pointer, or with a default argument, is passed over.
void AddSignatureTypes(const NodeFuncDecl& decl, UsedClassScanner& scanner)
{
    if (const NodeType* returnType = decl.GetReturnType())
        scanner.AddSignatureType(returnType->GetTokens());
    scanner.AddSignatureType(decl.GetSuffix().returnType);
    scanner.AddSignatureType(decl.GetConversionType()); // what `operator Fah() const;` returns
    const NodeFuncParams& params = *decl.Params();
    for (int index = 0; index < params.GetCount(); ++index)
        if (const Declarator& param = params.GetParam(index); !param.suffix && !param.value)
            scanner.AddSignatureType(param.type);
}

/// Whether the item defines a function whose parameters name the class, as a friend `operator<<` of it does: the copy
/// that each class taking the mixin in gets names that class, and so is another overload.
bool DefinesFunctionTaking(TokenRange item, std::string_view className)
{
    Token* open = FindAtTopLevel(item, [](const Token& token) { return token.is(TOK_OPEN_ROUND); });
    if (!open || !item.last->is(TOK_CLOSE_CURLY))
        return false;
    for (const Token& token : TokenRange{open, EndOfGroup(open)})
        if (token.is_identifier() && token.view() == className)
            return true;
    return false;
}

} // namespace

/// What every class that takes the mixin in gets a copy of may declare anything, but define only the members and
/// functions that take the class: a function, type or variable of its own would be defined once for each.
const Token* VUDModule::FindDefinitionAroundClass() const
{
    for (const TokenRange declaration : FindFreeDeclarations())
        if (!declaration.last ||
            (DefinesSomethingOfItsOwn(declaration) && !DefinesFunctionTaking(declaration, GetOrigClassName().View())))
            return declaration.first;
    return nullptr;
}

std::vector<TokenRange> VUDModule::FindFreeDeclarations() const
{
    std::vector<TokenRange> declarations;
    if (!m_pMainClass || !IsCppModule())
        return declarations;
    Token* classStart = m_pMainClass->Decl()->GetFirstToken();
    for (const TokenRange text : {TokenRange{GetFirstToken(), classStart}, GetTrailingText()})
        for (const TokenRange declaration : DeclarationsIn(text.first, classStart)) {
            if (!declaration.last) {
                declarations.push_back(declaration);
                return declarations;
            }
            if (!DefinesMember(declaration, GetOrigClassName().View()))
                declarations.push_back(declaration);
        }
    return declarations;
}

std::vector<const Token*> VUDModule::FindTypesAroundClass() const
{
    std::vector<const Token*> names;
    for (const TokenRange declaration : FindFreeDeclarations())
        if (const Token* name = declaration.last ? DeclaredTypeName(declaration) : nullptr)
            names.push_back(name);
    return names;
}

std::vector<TokenRange> VUDModule::FindTextForUnitsAbove(const Token*& unshared) const
{
    std::vector<TokenRange> shared;
    std::vector<TokenRange> closingPragmas;
    unshared = nullptr;
    if (!m_pMainClass || !IsCppModule())
        return shared;
    Token* classStart = m_pMainClass->Decl()->GetFirstToken();
    for (Token* token = TakeClosingPragmas(GetTrailingText(), closingPragmas); token; token = token->next()) {
        if (IsBlank(*token))
            continue;
        const bool isDirective = IsDirective(*token);
        Token* end = isDirective ? EndOfDirectiveOutsideIfZero(*token) : EndOfDeclaration(token);
        const bool isMember = !isDirective && end &&
                              (DefinesMember({token, end}, GetOrigClassName().View()) ||
                               DefinesMember({token, end}, GetDelegationObjectName().View())); // once transformed
        // The units above have the text in front of the class, so they reach a definition that it declares.
        if (isDirective || (end && !isMember && MayStandInEachUnit({token, end})))
            shared.push_back({token, end});
        else if (!isMember && !unshared && !(end && IsDeclaredIn({GetFirstToken(), classStart}, {token, end})))
            unshared = token;
        if (!end)
            break;
        token = end;
    }
    return shared;
}

const Token* VUDModule::FindFreeCodeAfterClass() const
{
    for (Token* token = GetTrailingText().first; token; token = token->next()) {
        if (IsDirective(*token))
            return token;
        if (IsBlank(*token))
            continue;
        Token* end = EndOfDeclaration(token);
        if (!end || !DefinesMember({token, end}, GetOrigClassName().View()))
            return token;
        token = end;
    }
    return nullptr;
}

const Token* VUDModule::FindMemberDefinedAfterClass() const
{
    for (const TokenRange declaration : DeclarationsIn(GetTrailingText().first, nullptr))
        if (declaration.last && DefinesMember(declaration, GetOrigClassName().View()))
            return declaration.first;
    return nullptr;
}

bool VUDModule::HasCppCode() const
{
    FindTrailingCode();
    return m_bHasCppCode;
}

const std::vector<TokenRange>& VUDModule::GetHeaderDefinitions() const
{
    FindTrailingCode();
    return m_HeaderDefinitions;
}

const std::vector<TokenRange>& VUDModule::GetHeaderDeclarations() const
{
    FindTrailingCode();
    return m_HeaderDeclarations;
}

TokenRange VUDModule::WithItsComments(TokenRange definition)
{
    TokenRange range = definition;
    for (Token* token = definition.first->prev(); token && IsBlank(*token); token = token->prev()) {
        if (token->type() == TOK_WHITESPACE && token->get_line_breaks() > 1)
            break;
        const Token* before = token->prev();
        if (token->is_comment() && (!before || (before->type() == TOK_WHITESPACE && before->get_line_breaks() > 0)))
            range.first = token;
    }
    for (Token* token = definition.last->next(); token && IsBlank(*token) && token->get_line_breaks() == 0;
         token = token->next())
        if (token->is_comment())
            range.last = token;
    return range;
}

void VUDModule::KeepSpecializationsOutOfLine() const
{
    for (const TokenRange head : GetHeaderDeclarations())
        for (Token& token : head)
            if (token.is(TOK_INLINE))
                RemoveToken(token);
}

namespace {

/// Whether the `#pragma` line from `pragma` to `end` ends what another began.
bool IsClosingPragma(Token& pragma, Token* end)
{
    return TextOf({&pragma, end}).Find("pop") >= 0;
}

/// The end of the line of the `#endif` of the conditional that `head` opens, where its branches hold nothing but
/// pragmas that end what others began, as the `#ifdef` around a `#pragma pack(push, 1)` is closed; else null.
Token* EndOfClosingConditional(Token& head)
{
    int depth = 0;
    for (Token* token = &head; token; token = token->next()) {
        if (IsBlank(*token))
            continue;
        const bool isConditional =
            token->is_preprocessor() &&
            (ConditionalDepthChange(*token) != 0 || token->type() == TOK_PRE_ELIF || token->type() == TOK_PRE_ELSE);
        if (!IsPragma(*token) && !isConditional)
            return nullptr;
        depth += ConditionalDepthChange(*token);
        Token* end = EndOfDirective(*token);
        if (!end || (IsPragma(*token) && !IsClosingPragma(*token, end)) || depth == 0)
            return end && depth == 0 ? end : nullptr;
        token = end;
    }
    return nullptr;
}

} // namespace

/// The lines right behind the class that end what a pragma in front of it began, such as `#pragma pack(pop)` or
/// `#pragma GCC diagnostic pop`, alone or as the only lines of a conditional: in the source file they would leave
/// every file that includes the header packed, or with warnings off. Returns the token behind them.
Token* VUDModule::TakeClosingPragmas(TokenRange trailing, std::vector<TokenRange>& headerCode)
{
    Token* token = trailing.first;
    while (token && (IsBlank(*token) || IsPragma(*token) || ConditionalDepthChange(*token) > 0)) {
        if (IsBlank(*token)) {
            token = token->next();
            continue;
        }
        Token* end = IsPragma(*token) ? EndOfDirective(*token) : EndOfClosingConditional(*token);
        if (IsPragma(*token) ? !IsClosingPragma(*token, end) : !end)
            break;
        headerCode.push_back({token, end});
        token = end ? end->next() : nullptr;
    }
    return token;
}

namespace {

/// Follows the lines outside conditionals that begin what other lines end: a `#pragma` that pushes, with the pragmas
/// behind it, ended by one that pops, and a `#define`, ended by its `#undef`.
class RegionTracker {
public:
    /// A line in front of the class, or one behind it that stays in the header.
    void PassInHeader(TokenRange line)
    {
        const std::string_view macro = MacroOf(line);
        if (line.first->type() == TOK_PRE_DEFINE && !macro.empty())
            m_Regions.push_back({{line}, macro, false});
        else if (Region* region = Find(line))
            m_Regions.erase(m_Regions.begin() + (region - m_Regions.data()));
        else if (IsPragma(*line.first) && TextOf(line).Find("push") >= 0)
            m_Regions.push_back({{line}, {}, false});
        else if (IsPragma(*line.first) && !m_Regions.empty() && m_Regions.back().macro.empty())
            m_Regions.back().lines.push_back(line);
    }

    /// A line behind the class that goes to the source file.
    void PassInSource(TokenRange line)
    {
        if (IsPragma(*line.first) && TextOf(line).Find("push") >= 0 && !IsClosingPragma(*line.first, line.last))
            ++m_PushesInSource;
        else if (IsPragma(*line.first) && m_PushesInSource > 0 && IsClosingPragma(*line.first, line.last))
            --m_PushesInSource;
        else if (Region* region = Find(line)) {
            region->isEndedInSource = true;
            m_Ends.push_back(line);
        }
    }

    /// The lines that begin the regions which the source file ends, in their order.
    std::vector<TokenRange> TakeBeginnings() const
    {
        std::vector<TokenRange> lines;
        for (const Region& region : m_Regions)
            if (region.isEndedInSource)
                lines.insert(lines.end(), region.lines.begin(), region.lines.end());
        return lines;
    }
    const std::vector<TokenRange>& GetEnds() const { return m_Ends; }

private:
    struct Region {
        std::vector<TokenRange> lines;
        std::string_view macro; // empty for a pragma
        bool isEndedInSource;
    };

    static std::string_view MacroOf(TokenRange line)
    {
        const bool namesMacro = line.first->type() == TOK_PRE_DEFINE || line.first->type() == TOK_PRE_UNDEF;
        const Token* name = namesMacro ? NameOnItsLine(*line.first) : nullptr;
        return name ? name->view() : std::string_view();
    }

    /// The open region that the line ends.
    Region* Find(TokenRange line)
    {
        const bool isPop = IsPragma(*line.first) && IsClosingPragma(*line.first, line.last);
        const std::string_view undefined = line.first->type() == TOK_PRE_UNDEF ? MacroOf(line) : std::string_view();
        for (auto region = m_Regions.rbegin(); region != m_Regions.rend(); ++region)
            if (!region->isEndedInSource &&
                (region->macro.empty() ? isPop : !undefined.empty() && region->macro == undefined))
                return &*region;
        return nullptr;
    }

    std::vector<Region> m_Regions;
    std::vector<TokenRange> m_Ends;
    int m_PushesInSource = 0;
};

/// Passes the directive lines of the text outside conditionals, from `first` up to `last`, to `pass`.
template <class Pass>
void ForEachTopLevelDirective(Token* first, const Token* last, Pass pass)
{
    int depth = 0;
    for (Token* token = first; token && token != last; token = token->next()) {
        if (!IsDirective(*token))
            continue;
        depth += ConditionalDepthChange(*token);
        Token* end = EndOfDirective(*token);
        if (depth == 0 && ConditionalDepthChange(*token) == 0)
            pass(TokenRange{token, end});
        if (!end)
            break;
        token = end;
    }
}

} // namespace

VUDModule::RegionsEndedInSource VUDModule::FindRegionsEndedInSource() const
{
    if (!m_pMainClass || !IsCppModule() || !HasCppCode())
        return {};
    RegionTracker tracker;
    const auto inHeader = [&tracker](TokenRange line) { tracker.PassInHeader(line); };
    ForEachTopLevelDirective(GetFirstToken(), m_pMainClass->Decl()->GetFirstToken(), inHeader);
    std::vector<TokenRange> closing;
    Token* rest = TakeClosingPragmas(GetTrailingText(), closing);
    for (const TokenRange lines : closing)
        for (Token& token : lines)
            if (IsPragma(token))
                tracker.PassInHeader({&token, EndOfDirective(token)});
    ForEachTopLevelDirective(rest, nullptr, [&tracker](TokenRange line) { tracker.PassInSource(line); });
    return {tracker.TakeBeginnings(), tracker.GetEnds()};
}

namespace {

/// What qualifies the name that the declaration declares, `std` of `template <> struct std::hash<Key> {...};`, where
/// it is not `className`; else null.
const Token* QualifierOfOtherScope(TokenRange item, std::string_view className)
{
    const Token* qualifier = nullptr;
    const Token* before = nullptr;
    for (Token* token = item.first; token; token = NextSignificant(EndOfGroup(token))) {
        if (IsKind(token, TOK_OPEN_ROUND, TOK_OPEN_CURLY, TOK_SEMI_COLON, TOK_COLON) || HasText(token, "="))
            break;
        if (IsName(token))
            qualifier = IsKind(before, TOK_COLON_COLON) ? PrevSignificant(before) : nullptr;
        if (token == item.last)
            break;
        before = token;
    }
    return IsName(qualifier) && qualifier->view() != className ? qualifier : nullptr;
}

} // namespace

void VUDModule::ReportOtherScopesInNamespace(const Str& nameSpace) const
{
    std::vector<TokenRange> items = GetHeaderDefinitions();
    if (!HasCppCode()) {
        items = DeclarationsIn(GetTrailingText().first, nullptr);
        if (!items.empty() && !items.back().last)
            items.pop_back();
    }
    for (const TokenRange item : items)
        if (const Token* qualifier = IsDirective(*item.first) || DefinesMember(item, GetOrigClassName().View())
                                         ? nullptr
                                         : QualifierOfOtherScope(item, GetOrigClassName().View()))
            ErrorLog::Fail(
                "this declaration after class " + GetOrigClassName() + " goes to the header, into namespace " +
                    nameSpace + " of -namespace with the class, where it cannot declare a name of " +
                    Str(qualifier->view()) + ": write it in a header of its own that includes " + GetClassName() + ".h",
                *item.first);
}

namespace {

/// Whether the token is the name of a C++ class of the product. Asked first, so that only such a name looks back to
/// what qualifies it, and a run of comments is not read again from each of its tokens.
bool NamesProductClass(const Token& token, const LayerStack& stack)
{
    const TransformedModule* named = IsName(&token) ? stack.GetModule(token.text()) : nullptr;
    return named && named->GetFirstModule().IsCppFamily();
}

/// The first C++ class of the product that the declaration names other than as a member of something else, as
/// `Leaf` of `int Score(const Leaf& leaf);`; else null. `shop::Leaf` names the one of the namespace.
const Token* NamedProductClass(TokenRange item, const LayerStack& stack)
{
    if (!item.last)
        return nullptr;
    for (Token& token : item) {
        if (!NamesProductClass(token, stack))
            continue;
        const Token* before = PrevSignificant(&token);
        const Token* qualifier = IsKind(before, TOK_COLON_COLON) ? PrevSignificant(before) : nullptr;
        if (!IsName(qualifier) && !IsKind(qualifier, TOK_GREATER) && !IsKind(before, TOK_DOT, TOK_ARROW))
            return &token;
    }
    return nullptr;
}

} // namespace

void VUDModule::WarnOfForwardDeclarationsInFront(const Str& nameSpace) const
{
    const LayerStack& stack = m_pTransformedModule->GetStack();
    StringSet friends;
    for (const VUDModule* module : m_pTransformedModule->GetModules())
        for (const NodeFuncDecl* decl : module->GetFriendFunctions())
            friends.Add(decl->GetInfo()->GetStrName());
    for (const TokenRange item : DeclarationsIn(GetFirstToken(), m_pMainClass->GetToken())) {
        const Token* name = IsKind(item.first, TOK_CLASS, TOK_STRUCT) ? NextSignificant(item.first) : nullptr;
        const Str inFront = "'" + CodeOf(item) + "' in front of class " + GetOrigClassName() +
                            " stands outside namespace " + nameSpace + " of -namespace, where ";
        if (IsName(name) && IsKind(NextSignificant(name), TOK_SEMI_COLON) && stack.GetModule(name->text()))
            ErrorLog::OnWarning(inFront + "it declares a second, global " + Str(name->view()) +
                                    " beside the product's: leave it out, and write what needs it in the class or "
                                    "after it",
                                *item.first);
        else if (const Token* named = NamedProductClass(item, stack))
            ErrorLog::OnWarning(inFront + "the class " + Str(named->view()) +
                                    " of the product is not declared: move it into the class, a function as a static "
                                    "member",
                                *item.first);
        else if (const Str declared = DeclaredNameOrOperator(item); friends.Contains(declared))
            ErrorLog::OnWarning(inFront + "it declares a second, global " + declared + " beside the friend of class " +
                                    GetOrigClassName() +
                                    ", which lies in the namespace: leave it out, and make the friend a static "
                                    "member where no argument of the class's type finds it",
                                *item.first);
    }
}

void VUDModule::ReportGlobalClassNamesInNamespace(const Str& nameSpace) const
{
    const LayerStack& stack = m_pTransformedModule->GetStack();
    std::vector<const Token*> bases; // reported as such by their class
    for (const NodeBaseClass* entry : GetBases())
        bases.push_back(entry->GetID()->GetFirstToken());
    std::vector<TokenRange> inHeader = GetHeaderDefinitions();
    inHeader.push_back({m_pMainClass->Decl()->GetFirstToken(), FindClassEnd()});
    for (const TokenRange range : inHeader)
        for (Token& token : range) {
            if (!NamesProductClass(token, stack))
                continue;
            const Token* scope = PrevSignificant(&token);
            const Token* before = IsKind(scope, TOK_COLON_COLON) ? PrevSignificant(scope) : nullptr;
            if (!scope->is(TOK_COLON_COLON) || IsName(before) || IsKind(before, TOK_GREATER) ||
                std::count(bases.begin(), bases.end(), scope) != 0)
                continue;
            const Str name(token.view());
            ErrorLog::Fail("::" + name + " names a global class, but -namespace puts the product's class " + name +
                               " into namespace " + nameSpace + ", where the header writes class " +
                               GetOrigClassName() + ": write " + nameSpace + "::" + name,
                           token);
        }
}

void VUDModule::FindTrailingCode() const
{
    if (std::exchange(m_bHasCppCodeKnown, true))
        return;
    std::vector<TokenRange> headerCode;
    const TokenRange trailing = GetTrailingText();
    Token* rest = IsCppModule() ? TakeClosingPragmas(trailing, headerCode) : trailing.first;
    const BodyEnds bodyEnds = IsCppModule() ? FindBodyEnds(m_Methods) : BodyEnds();
    bool canSplit = IsCppModule() && !HoldsDirectiveOfItsOwn({rest, trailing.last}, bodyEnds);
    for (Token* token = rest; token; token = token->next()) {
        if (IsBlank(*token))
            continue;
        Token* end = canSplit ? EndOfDeclaration(token, &bodyEnds) : nullptr;
        if (!end) {
            m_bHasCppCode = true;
            canSplit = false;
            break;
        }
        if (NeedsHeader({token, end})) {
            headerCode.push_back({token, end});
        } else {
            m_bHasCppCode = true;
            canSplit = DefinesMember({token, end}, GetOrigClassName().View());
        }
        token = end;
    }
    if (!canSplit) {
        // What follows the pragmas goes to the source file whole, templates too.
        const auto pragmas = std::find_if(headerCode.begin(), headerCode.end(),
                                          [](const TokenRange item) { return !IsDirective(*item.first); });
        m_bHasCppCode = m_bHasCppCode || pragmas != headerCode.end();
        headerCode.erase(pragmas, headerCode.end());
        m_HeaderDefinitions = std::move(headerCode);
        FindSpecializationsInSource(rest);
        return;
    }
    // A function, which ends in its body, is made inline by its transform, and a class is no object to define.
    for (const TokenRange item : headerCode)
        if (Token* close = EndOfEmptyTemplateHeader(item.first);
            close && !item.last->is(TOK_CLOSE_CURLY) &&
            !IsKind(NextSignificant(close), TOK_CLASS, TOK_STRUCT, TOK_UNION))
            InsertAfter(*close, " inline");
    m_HeaderDefinitions = std::move(headerCode);
}

/// A caller that does not see an explicit specialization calls the primary template, without a word. The header
/// declares those outside any conditional, whose branches it does not repeat; one under a conditional is an error.
/// The other members that callers need to see, templates and `constexpr` functions, are warned of; an `inline` field
/// loses its `inline`, so that the source file defines it for all.
void VUDModule::FindSpecializationsInSource(Token* rest) const
{
    int depth = 0;
    for (Token* token = rest; token; token = token->next()) {
        if (token->is_preprocessor() && IsIfZero(*token)) { // passed over up to its `#else` or `#endif`
            const Token* branchEnd = EndOfBranch(*token);
            if (!branchEnd)
                return;
            ++depth;
            token = branchEnd->prev();
            continue;
        }
        depth += ConditionalDepthChange(*token);
        if (token->is_preprocessor())
            token = EndOfDirective(*token);
        if (!token)
            return;
        if (IsBlank(*token) || IsDirective(*token))
            continue;
        Token* end = EndOfDeclaration(token);
        if (!end)
            return;
        const TokenRange item{token, end};
        Token* body = FindAtTopLevel(item, [](const Token& word) { return IsKind(&word, TOK_OPEN_CURLY, TOK_TRY); });
        token = end;
        if (Token* inlineWord = FindInlineOfVariable(item);
            inlineWord && DefinesMember(item, GetOrigClassName().View())) {
            RemoveToken(*inlineWord);
            continue;
        }
        if (NeedsHeader(item))
            WarnOfHeaderCodeInSource(item);
        else if (const Str called = IsFileLocalFunction(item) ? DeclaredNameOrOperator(item) : Str();
                 !DefinesMember(item, GetOrigClassName().View()) && ClassNames(called))
            ErrorLog::OnWarning("the function " + called + ", which class " + GetOrigClassName() +
                                    " calls, is static or inline and goes to " + GetClassName() +
                                    ".cpp with the text after the class, where the other files that include " +
                                    GetClassName() + ".h do not see it: define it in front of the class",
                                *item.first);
        if (!EndOfEmptyTemplateHeader(item.first) || !end->is(TOK_CLOSE_CURLY) || !body ||
            !DefinesMember(item, GetOrigClassName().View()))
            continue;
        if (depth == 0)
            m_HeaderDeclarations.push_back({item.first, PrevSignificant(body)});
        else
            ErrorLog::Fail("this explicit specialization of a member of " + GetOrigClassName() +
                               " stands under a conditional after the class and goes to the source file, where other "
                               "files do not see it: write it outside the conditional, and the header declares it",
                           *item.first);
    }
}

/// A member is warned of but for an explicit specialization, which the header declares; a free template or
/// `constexpr` function where the class names it, as a friend, and a specialization of a template of elsewhere.
void VUDModule::WarnOfHeaderCodeInSource(TokenRange item) const
{
    const Token* name = FindMemberName(item, GetOrigClassName().View());
    const Token* member = name ? QualifiedMember(*name, GetOrigClassName().View()) : nullptr;
    if (!member) {
        if (IsSpecialization(item) || ClassNames(DeclaredNameOrOperator(item)))
            ErrorLog::OnWarning("this definition after class " + GetOrigClassName() +
                                    ", a template, specialization or constexpr function that callers must see, goes "
                                    "to " +
                                    GetClassName() +
                                    ".cpp with the text after the class, which holds a "
                                    "directive or code of its own: define it in the class, or in a header of its own "
                                    "that includes " +
                                    GetClassName() + ".h",
                                *item.first);
        return;
    }
    if (EndOfEmptyTemplateHeader(item.first))
        return;
    Str spelling = GetOrigClassName() + "::" + member->view();
    if (member->is(TOK_TILDE) || member->is(TOK_OPERATOR))
        spelling << NextSignificant(member)->view();
    ErrorLog::OnWarning("the member " + spelling +
                            ", a template or constexpr function that callers must see, goes to " + GetClassName() +
                            ".cpp with the text after the class, which holds a directive or code " +
                            "of its own: define it in the class",
                        *item.first);
}

bool VUDModule::ClassNames(const Str& word) const
{
    return !word.IsEmpty() && Mentions({m_pMainClass->GetToken(), FindClassEnd()}, word.View());
}

std::vector<const Token*> VUDModule::GetFileLocalNames() const
{
    std::vector<const Token*> names;
    AddFileLocalNames(GetTrailingText().first, nullptr, false, FindBodyEnds(m_Methods), names);
    return names;
}

void VUDModule::GetUsedClasses(UsedClassScanner& scanner) const
{
    if (!m_pMainClass) {
        scanner.ScanDeclarations({GetFirstToken(), nullptr});
        return;
    }
    for (const ModuleMethod& method : m_Methods)
        for (const NodeFuncDecl* decl : method.decls)
            if (decl->IsInClassBody() && !decl->IsHead() && !decl->IsDefaulted() && !decl->HasExpressionBody())
                AddSignatureTypes(*decl, scanner);
    Token* classEnd = FindClassEnd();
    scanner.ScanDeclarations({GetFirstToken(), classEnd});
    scanner.ScanImplementation({classEnd->next(), nullptr});
    for (const TokenRange definition : GetHeaderDefinitions())
        scanner.ScanHeaderDefinition(definition);
    for (const TokenRange head : GetHeaderDeclarations())
        scanner.ScanDeclarations(head);
}

VUDModule::PackInFront VUDModule::FindPackInFront() const
{
    if (!m_pMainClass)
        return {};
    const Token* classStart = m_pMainClass->Decl()->GetFirstToken();
    PackState state;
    PackInFront found;
    Token* run = nullptr;
    bool isPackedBeforeRun = false;
    for (Token* token = GetFirstToken(); token && token != classStart; token = token->next()) {
        if (IsBlank(*token))
            continue;
        if (!IsPragma(*token)) {
            run = nullptr;
            continue;
        }
        if (!run) {
            run = token;
            isPackedBeforeRun = state.IsPacked();
        }
        Token* end = EndOfDirective(*token);
        const bool wasPacked = state.IsPacked();
        state.Pass(TextOf({token, end}).View().substr(token->view().size()));
        if (!wasPacked && state.IsPacked())
            found.opener = token;
        if (!end)
            break;
        token = end;
    }
    if (!state.IsPacked())
        return {};
    if (!isPackedBeforeRun)
        found.pragmas = {run, classStart->prev()};
    return found;
}

void VUDModule::InitDeclFile(OutFile& file) const
{
    file.GetStream() << "//Layer " << m_pLayer->GetFeatureName() << '\n';
    // Where other layers have the class, a module without one is all leading text.
    if (!m_pMainClass && !m_pTransformedModule->HoldsClass())
        return;
    Token* last = m_pMainClass ? m_pMainClass->Decl()->GetFirstToken()->prev() : nullptr;
    if (const TokenRange pragmas = FindPackInFront().pragmas)
        last = pragmas.first->prev();
    if (last == GetFirstToken())
        return;
    file.SaveTokens(GetFirstToken(), last);
    file.GetStream() << '\n';
}

void VUDModule::SavePackPragmas(OutFile& file) const
{
    if (const TokenRange pragmas = FindPackInFront().pragmas) {
        file.SaveTokens(pragmas.first, pragmas.last);
        file.GetStream() << '\n';
    }
}

void VUDModule::WarnOfPackInFront(bool isFollowed) const
{
    const PackInFront pack = FindPackInFront();
    if (isFollowed && pack.opener && !pack.pragmas)
        ErrorLog::OnWarning("layer " + m_pLayer->GetLayerName() + " leaves a #pragma pack open in front of class " +
                                GetClassName() +
                                ", with other text between: the text in front of the class of the layers above and "
                                "the includes that vesk writes are packed too; write the #pragma pack right in front "
                                "of the class, and vesk writes it behind them",
                            *pack.opener);
}

bool VUDModule::HasCodeInFront() const
{
    const Token* classStart = m_pMainClass ? m_pMainClass->Decl()->GetFirstToken() : nullptr;
    for (Token* token = GetFirstToken(); token && token != classStart; token = token->next())
        if (!IsBlank(*token))
            return true;
    return false;
}

bool VUDModule::HasConditionalsInClass() const
{
    if (!m_HasConditionalsInClass) {
        m_HasConditionalsInClass = false;
        for (const Token& token : m_pMainClass ? m_pMainClass->Body()->GetTokens() : TokenRange{})
            if (ConditionalDepthChange(token) > 0)
                m_HasConditionalsInClass = true;
    }
    return *m_HasConditionalsInClass;
}

/// Each on a line of its own. The edits of the head, such as the move of its bases, take the comments with them.
void VUDModule::KeepHeadComments()
{
    if (m_bHeadCommentsKept)
        return;
    m_bHeadCommentsKept = true;
    // A comment in the entry of a base goes with that base into the head of the composed class.
    Token* from = m_pMainClass->Decl()->GetFirstToken();
    const NodeBaseClassDecl* bases = m_pMainClass->GetBaseClassDecl();
    for (int index = 0; bases && bases->GetBase(index); ++index) {
        const NodeBaseClass& base = *bases->GetBase(index);
        m_HeadComments << CommentLines(from, base.GetFirstToken());
        from = base.GetLastToken()->next();
    }
    m_HeadComments << CommentLines(from, m_pMainClass->Body()->GetFirstToken());
}

void VUDModule::BeginClassDecl(OutFile& file) const
{
    for (const HeadAnnotation& annotation : m_HeadAnnotations)
        file.GetStream() << annotation.text << ' ';
    file.SaveTokens(m_pMainClass->Decl()->GetFirstToken(), m_pMainClass->Body()->GetFirstToken());
}

void VUDModule::CloseDeclFile(OutFile& file) const
{
    file.SaveTokens(m_pMainClass->Body()->GetLastToken(), FindClassEnd());
}

void VUDModule::SaveDeclarators(OutFile& file) const
{
    if (!m_pMainClass)
        return;
    Token* close = m_pMainClass->Body()->GetLastToken();
    Token* end = FindClassEnd();
    if (end == close)
        return;
    if (end == NextSignificant(close)) { // `} /* note */ ;`
        if (const Str comments = CommentLines(close->next(), end); !comments.IsEmpty())
            file.GetStream() << comments << '\n';
        return;
    }
    file.GetStream() << '\n' << GetClassName();
    file.SaveTokens(close->next(), end);
}

std::unique_ptr<CodeWriter> VUDModule::CreateCodeWriter()
{
    if (m_pModule->GetFileType() == FileTypes::Jak)
        return std::make_unique<JavaCodeWriter>(*this);
    return std::make_unique<CppCodeWriter>(*this);
}

bool VUDModule::Save()
{
    return m_pTransformedModule && CreateCodeWriter()->Save();
}
