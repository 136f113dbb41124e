#include "composer/transform/FuncBodyParser.h"

#include "composer/ErrorLog.h"
#include "composer/Layer.h"
#include "composer/LayerStack.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/transform/CodeEdits.h"
#include "composer/transform/JavaSyntax.h"
#include "composer/transform/RefinementChain.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDef.h"

#include <algorithm>

using namespace Tavik;

namespace {

bool IsTypeWord(const Token* token)
{
    return IsName(token) || IsKind(token, TOK_AUTO, TOK_BOOL, TOK_CHAR, TOK_DOUBLE, TOK_FLOAT, TOK_INT, TOK_LONG,
                                   TOK_SHORT, TOK_SIGNED, TOK_UNSIGNED, TOK_WCHAR_T);
}

} // namespace

FuncBodyParser::FuncBodyParser(NodeFuncDef& def, BodyParseEvents& events)
    : FuncBodyParser(def, def.GetDecl()->GetLastToken()->next(), def.GetLastToken(), events)
{
}

FuncBodyParser::FuncBodyParser(FuncNode& func, Token* first, Token* last, BodyParseEvents& events)
    : m_Events(events), m_Range{first, last}, m_pFunc(&func)
{
}

bool FuncBodyParser::Parse()
{
    if (!m_Range)
        return false;
    if (m_bParseIds && m_pFunc) {
        const NodeFuncParams& params = *m_pFunc->GetDecl()->Params();
        for (int i = 0; i < params.GetCount(); ++i)
            if (const Token* name = params.GetParam(i).name)
                m_Variables.push_back({name->view(), 0});
    }

    for (m_It = TokenIterator(m_Range.first, m_Range.last); m_It;) {
        Token& token = *m_It.Next();
        if (token.is_code()) {
            OnToken(token);
            m_pPrevPrev = std::exchange(m_pPrev, &token);
        } else if (IsDirective(token)) {
            // No compiler reads the branch of an `#if 0`, so what stands there is left as written.
            SkipThrough(EndOfDirectiveOutsideIfZero(token));
        }
    }
    return true;
}

void FuncBodyParser::OnToken(Token& token)
{
    switch (token.type()) {
    case TOK_SUPER: ParseSuper(token); break;
    case TOK_THIS: ParseThis(token); break;
    case TOK_NEW: ParseNew(token); break;
    case TOK_OPERATOR: ParseOperatorCall(token); break;
    case TOK_GREATER: ParseGreater(token); break;
    case TOK_CLASS:
    case TOK_STRUCT: ParseClassHead(token); break;
    case TOK_OPEN_CURLY: EnterBlock(token); break;
    case TOK_CLOSE_CURLY: LeaveBlock(); break;
    case TOK_OPEN_ROUND: ++m_Parentheses; break;
    case TOK_CLOSE_ROUND: --m_Parentheses; break;
    case TOK_OPEN_SQUARE:
        if ((m_bParseIds || m_bParseNew) && !m_pCapturesEnd && StartsLambda(token)) {
            m_pCapturesEnd = MatchingBracket(&token);
            m_pNextLambda = &token;
            m_pNextLambdaBody = m_pCapturesEnd ? FindLambdaBody(*m_pCapturesEnd) : nullptr;
        }
        break;
    case TOK_CLOSE_SQUARE:
        if (&token == m_pCapturesEnd)
            m_pCapturesEnd = nullptr;
        break;
    default:
        if (m_bParseIds && m_pTransformedModule && IsName(&token))
            ParseID(token);
    }
}

void FuncBodyParser::ParseSuper(Token& super)
{
    Token* separator = NextSignificant(&super);
    if (m_pFunc && m_pFunc->GetLanguage() == NodeLanguage::CSharp && !IsKind(separator, TOK_DOT)) {
        // C# has no `super` of its own, and an indexer, as a property, is declared once and not refined.
        ErrorLog::Fail(IsKind(separator, TOK_OPEN_SQUARE)
                           ? "invalid use of super[...]: an indexer is not refined, so write this[...] for that of "
                             "the class or base[...] for that of its base"
                           : "invalid use of super: it may only call the method that the layer below defines, as "
                             "super.Name(...) does",
                       super);
        super.SetType(TOK_ID);
        return;
    }
    const bool isJava = m_pFunc && IsJava(*m_pFunc);
    const bool isReference = isJava && IsKind(separator, TOK_COLON_COLON); // `super::f`
    if (!m_pFunc ||
        (!isReference && !IsKind(separator, IsJavaLike(m_pFunc->GetLanguage()) ? TOK_DOT : TOK_COLON_COLON)))
        return;
    // Java's `Swimmer.super.move()` reaches a default method of the interface that qualifies it, not a layer.
    if (isJava && IsKind(PrevSignificant(&super), TOK_DOT))
        return;
    Token* first = NextSignificant(separator);
    if (IsKind(first, TOK_TEMPLATE)) // super::template f<T>()
        first = NextSignificant(first);
    else if (HasText(first, "<") && MatchingAngle(first)) // super.<T>f() in Java
        first = NextSignificant(MatchingAngle(first));
    // `super::~X` calls a lower destructor, which CheckSuperCall refuses.
    const bool isDestructor = IsKind(first, TOK_TILDE) && IsName(NextSignificant(first));
    const TokenRange name = isDestructor ? TokenRange{first, NextSignificant(first)} : ReadFuncName(first);
    // A reference to a method of another name is the superclass's, as Java means it.
    if (!name || (isReference && name.first->view() != m_pFunc->GetDecl()->GetInfo()->GetName()->GetText()))
        return;
    SkipThrough(name.last);
    if (CheckSuperCall(name))
        m_Events.OnTokSuperCall(&super, separator, name.first);
    else if (!IsJavaLike(m_pFunc->GetLanguage()))
        super.SetType(TOK_ID); // reported, so that the writer need not say again that nothing translated it
}

namespace {

/// A refinement's members in front of its first access label take the access that the layer below ended with, which
/// the parser, reading the module alone, cannot know: so only a label makes them private.
bool IsPrivateAsComposed(const FuncInfo& func)
{
    return func.GetAccessType() == AccessTypes::Private && !func.GetModule()->TakesAccessOfModuleBelow(func);
}

/// Whether a lower layer defines the function only after its class, which is reported there: that definition takes
/// the name of the composed function, out of the reach of `super`.
bool IsDefinedAfterAClassBelow(const FuncInfo& func)
{
    const std::vector<VUDModule*>& modules = func.GetModule()->GetTransformedClass()->GetModules();
    const auto own = std::find(modules.begin(), modules.end(), func.GetModule());
    return std::any_of(modules.begin(), own,
                       [&](const VUDModule* module) { return module->DefinesOnlyAfterTheClass(func); });
}

} // namespace

/// Only a method's own name may follow `super`, and only where a layer below defines it. In Java any other may well
/// mean the superclass, so the product is not known to be broken; in C#, where `super` is no word, it is. A private
/// method below answers the call in every language, and leaves it unanswerable. The bodies of the lower constructors
/// and destructors run by themselves, so a call of one would run it twice.
bool FuncBodyParser::CheckSuperCall(TokenRange name) const
{
    const FuncInfo& func = *m_pFunc->GetDecl()->GetInfo();
    const FuncInfo* refined = FindDefinedBelow(func);
    Str message;
    bool mayReachSuperclass = true;
    if (IsKind(name.first, TOK_TILDE)) {
        message << "invalid call to super::" << Unspaced(CodeOf(name))
                << ": the lower layers' destructor bodies run by themselves, last, so leave the call out";
    } else if (name.first->view() != func.GetName()->GetText() &&
               Unspaced(CodeOf(name)) != Unspaced(func.GetName()->c_str())) {
        if (IsKind(NextSignificant(name.last), TOK_ID, TOK_COLON_COLON)) // `super::Kind k` names a type
            message << "invalid type super::" << CodeOf(name)
                    << ": super names no type, only the method that it stands in, " << func.GetName()->GetText()
                    << ", so write " << CodeOf(name) << " without super";
        else
            message << "invalid call to super::" << CodeOf(name)
                    << ": super reaches only the method that it stands in, " << func.GetName()->GetText()
                    << ", so call " << CodeOf(name) << " without super, which reaches the composed one";
    } else if (func.IsConstructor()) {
        message << "invalid call to super::" << CodeOf(name)
                << ": the lower layers' constructor bodies run by themselves, first, so leave the call out";
    } else if (const FuncInfo* defaulted = !refined ? FindDefaultedBelow(func) : nullptr) {
        const Str layer = defaulted->GetModule()->GetLayer().GetLayerName();
        message << "invalid call to super::" << CodeOf(name) << ": layer " << layer
                << " defaults it, and a defaulted member cannot be reached through super: write it out in layer "
                << layer;
    } else if (!refined && func.GetRefinedFunc()) {
        if (IsDefinedAfterAClassBelow(func))
            return false;
        message << "invalid call to super::" << CodeOf(name) << ": the layers below declare it but do not define it";
    } else if (refined && IsPrivateAsComposed(*refined)) {
        const Location place = refined->GetDecl()->GetNameNode()->GetFirstToken()->location();
        message << "refinement of private method " << CodeOf(name)
                << ". see declaration of refined method: " << place.filename().name() << ':' << place.line();
        mayReachSuperclass = false;
    } else {
        return true;
    }

    if (IsJava(*m_pFunc) && mayReachSuperclass)
        ErrorLog::OnError(message, *name.first);
    else
        ErrorLog::Fail(message, *name.first);
    return false;
}

namespace {

bool IsNamedCast(const Token* token)
{
    return IsKind(token, TOK_CONST_CAST, TOK_STATIC_CAST, TOK_DYNAMIC_CAST, TOK_REINTERPRET_CAST);
}

/// The member in `(*this).f()` or `const_cast<Shape*>(this)->f()`, and in `first` the cast or the bracket that begins
/// the object. Null where `this` is not the object itself, as in `f(*this).g()`.
Token* MemberBehindThis(Token& thisToken, Token*& first)
{
    Token* open = PrevSignificant(&thisToken);
    const bool isDereferenced = IsKind(open, TOK_STAR);
    if (isDereferenced)
        open = PrevSignificant(open);
    const Token* close = IsKind(open, TOK_OPEN_ROUND) ? MatchingBracket(open) : nullptr;
    const Token* access = NextSignificant(close);
    if (!close || close != NextSignificant(&thisToken) || !IsKind(access, isDereferenced ? TOK_DOT : TOK_ARROW) ||
        !IsName(NextSignificant(access)))
        return nullptr;
    first = open;
    Token* before = PrevSignificant(open);
    if (HasText(before, ">")) {
        Token* less = PrevSignificant(before);
        while (less && !HasText(less, "<"))
            less = PrevSignificant(less);
        if (MatchingAngle(less) != before || !IsNamedCast(PrevSignificant(less)))
            return nullptr;
        first = PrevSignificant(less);
    } else if (IsName(before) || IsKind(before, TOK_CLOSE_ROUND, TOK_CLOSE_SQUARE)) {
        return nullptr;
    }
    return NextSignificant(access);
}

} // namespace

void FuncBodyParser::ParseThis(Token& thisToken)
{
    if (!m_bParseIds)
        return;
    const Token* next = NextSignificant(&thisToken);
    if (!IsKind(next, TOK_ARROW)) {
        if (m_pCapturesEnd && IsKind(m_pPrev, TOK_OPEN_SQUARE, TOK_COMMA, TOK_STAR))
            return;
        Token* first = nullptr;
        if (Token* member = MemberBehindThis(thisToken, first))
            m_Events.OnMemberBehindThis(TokenRange{first, &thisToken}, *member);
        else
            m_Events.OnTokThis(thisToken);
        return;
    }
    // `this->super::f()` is a call of the layer below, which ParseSuper takes.
    if (IsKind(NextSignificant(next), TOK_SUPER))
        return;
    const TokenRange name = ReadFuncName(NextSignificant(next));
    Token* after = name ? NextSignificant(name.last) : nullptr;
    if (IsKind(after, TOK_OPEN_ROUND, TOK_COLON_COLON)) {
        SkipThrough(name.last);
        m_Events.OnMemberAccess(&thisToken, *name.first);
    }
    // `this->Base::m_N`
    if (Token* member = IsKind(after, TOK_COLON_COLON) ? NextSignificant(after) : nullptr;
        IsName(member) && !IsKind(NextSignificant(member), TOK_OPEN_ROUND, TOK_COLON_COLON))
        m_Events.OnQualifiedName(*name.first, *member);
}

/// `operator==(other)` in a body calls the member as `Equals(other)` would; `operator new` and `operator delete` are
/// static, and may be the global ones.
void FuncBodyParser::ParseOperatorCall(Token& keyword)
{
    if (!m_bParseIds || !m_pTransformedModule || !m_pFunc || IsJavaLike(m_pFunc->GetLanguage()) || m_Depth == 0 ||
        !IsUnqualified(keyword) || IsKind(NextSignificant(&keyword), TOK_NEW, TOK_DELETE))
        return;
    const TokenRange name = ReadFuncName(&keyword);
    if (!name)
        return;
    SkipThrough(name.last);
    m_Events.OnMemberAccess(nullptr, keyword);
}

void FuncBodyParser::ParseNew(Token& newToken)
{
    if (const Token* body = m_pFunc ? FindJavaAnonymousClass(*m_pFunc, newToken) : nullptr)
        m_LocalClasses.push_back(body);
    Token* className = NextSignificant(&newToken);
    if (!m_bParseNew || !IsName(className))
        return;
    SkipThrough(className);
    m_Events.OnClassInstantiation(newToken, *className);
}

void FuncBodyParser::ParseGreater(Token& greater)
{
    if (IsKind(m_pPrevPrev, TOK_LESS) && m_MetaVars.Contains(m_pPrev->text()))
        SpellMetaVar(*m_pPrevPrev, *m_pPrev, greater, m_Events);
}

void FuncBodyParser::SpellMetaVar(Token& less, Token& name, Token& greater, BodyParseEvents& events)
{
    events.OnMetaVar(name);
    less.text(IsWord(less.prev()) ? " " : "");
    greater.text(IsWord(greater.next()) ? " " : "");
}

void FuncBodyParser::ParseID(Token& name)
{
    if (IsKind(m_pPrev, TOK_ARROW, TOK_ARROW_STAR, TOK_DOT))
        return;
    Token* next = NextSignificant(&name);
    ParseMaker(name, next);
    if (IsKind(next, TOK_COLON_COLON)) {
        ParseQualifiedName(name, NextSignificant(next));
    } else if (IsKind(m_pPrev, TOK_COLON_COLON)) {
        return;
    } else if (IsName(next) && GetModule(name.text())) {
        const Token* before = IsKind(m_pPrev, TOK_CONST, TOK_STATIC) ? m_pPrevPrev : m_pPrev;
        if (IsKind(before, TOK_OPEN_CURLY, TOK_CLOSE_CURLY, TOK_SEMI_COLON))
            m_Events.OnLocalObject(name, *next);
    } else if (IsTemporaryObject(name, next)) {
        m_Events.OnTemporaryObject(name);
    } else if (IsObjectOutsideBody(name, next)) {
        m_Events.OnObjectOutsideBody(name);
    } else if (m_pTransformedModule->FindMemberOwner(name.text())) {
        ParseMemberName(name, next);
    }
}

/// `std::make_unique<Cell>(...)`. Only `new Cell(...)` passes the product to a class bound at run time, which its
/// product makes; the standard library's makers cannot. Another class that takes the product gets it as the first
/// argument.
void FuncBodyParser::ParseMaker(const Token& name, const Token* next)
{
    if ((name.view() != "make_unique" && name.view() != "make_shared") || !HasText(next, "<"))
        return;
    Token* className = NextSignificant(next);
    if (IsKind(className, TOK_CONST)) // `const Cell`
        className = NextSignificant(className);
    if (IsKind(className, TOK_COLON_COLON)) // `::Cell`
        className = NextSignificant(className);
    const TransformedModule* made = IsName(className) ? GetModule(className->text()) : nullptr;
    Token* close = made ? NextSignificant(className) : nullptr;
    if (IsKind(close, TOK_CONST)) // `Cell const`
        close = NextSignificant(close);
    if (!HasText(close, ">"))
        return;
    if (made->HasDynamicLayer())
        ErrorLog::Fail(Str(name.view()) + " cannot make " + made->GetName() +
                           ", which is bound at run time and made by its product: write new " + made->GetName() +
                           "(...), to which vesk passes the product",
                       name);
    else
        m_Events.OnMadeObject(*className, *close);
}

/// `Shape()` or `Shape{}` in the body, where the initialisers of a constructor, a destructor's `~` or `new` do not
/// stand before it.
bool FuncBodyParser::IsTemporaryObject(const Token& name, const Token* next) const
{
    return m_Depth > 0 && m_pFunc && IsMadeForTheMoment(name, next);
}

/// Such an object in a field's value, or in the arguments of a constructor's initialiser outside braces; not the name
/// of a base that the initialisers make.
bool FuncBodyParser::IsObjectOutsideBody(const Token& name, const Token* next) const
{
    return (!m_pFunc || (m_Depth == 0 && m_Parentheses > 0)) && IsMadeForTheMoment(name, next);
}

bool FuncBodyParser::IsMadeForTheMoment(const Token& name, const Token* next) const
{
    return IsKind(next, TOK_OPEN_ROUND, TOK_OPEN_CURLY) && MatchingBracket(next) == NextSignificant(next) &&
           !IsKind(m_pPrev, TOK_TILDE, TOK_NEW) && !(m_pFunc && IsJavaLike(m_pFunc->GetLanguage())) &&
           GetModule(name.text());
}

void FuncBodyParser::ParseQualifiedName(Token& qualifier, Token* name)
{
    const TokenRange member = ReadFuncName(name);
    Token* next = NextSignificant(member.last);
    if (!next)
        return;
    if (IsStaticMember(qualifier.text(), *name))
        m_Events.OnStaticMemberAccess(qualifier, *name, *next);
    else if (next->is(TOK_OPEN_ROUND) && !IsKind(m_pPrev, TOK_COLON_COLON))
        m_Events.OnMemberAccess(nullptr, qualifier);
    else if (!IsKind(m_pPrev, TOK_COLON_COLON))
        m_Events.OnQualifiedName(qualifier, *name);
}

void FuncBodyParser::ParseMemberName(Token& name, const Token* next)
{
    if (std::any_of(m_Variables.begin(), m_Variables.end(),
                    [&](const Variable& variable) { return variable.name == name.view(); }))
        return;
    // A method is named only to be called.
    if (!IsKind(next, TOK_OPEN_ROUND) || IsTypeWord(m_pPrev))
        m_Variables.push_back({name.view(), m_Depth});
    else
        m_Events.OnMemberAccess(nullptr, name);
}

void FuncBodyParser::ParseClassHead(const Token& keyword)
{
    const Token* token = NextSignificant(&keyword);
    while (IsWord(token) || IsKind(token, TOK_COLON, TOK_COLON_COLON))
        token = NextSignificant(token);
    if (IsKind(token, TOK_OPEN_CURLY))
        m_LocalClasses.push_back(token);
}

void FuncBodyParser::SkipThrough(const Token* last)
{
    while (m_It && m_It.Next() != last) {
    }
}

void FuncBodyParser::EnterBlock(const Token& open)
{
    if (m_LocalClasses.empty() || m_LocalClasses.back() != &open) {
        ++m_Depth;
        if (&open == m_pNextLambdaBody)
            m_OpenLambdas.push_back({m_pNextLambda, m_Depth});
        return;
    }
    m_LocalClasses.pop_back();
    SkipThrough(MatchingBracket(&open));
}

void FuncBodyParser::LeaveBlock()
{
    --m_Depth;
    while (!m_Variables.empty() && m_Variables.back().depth > m_Depth)
        m_Variables.pop_back();
    while (!m_OpenLambdas.empty() && m_OpenLambdas.back().depth > m_Depth)
        m_OpenLambdas.pop_back();
}

TransformedModule* FuncBodyParser::GetModule(const char* className) const
{
    return m_pTransformedModule->GetStack().GetModule(className);
}

bool FuncBodyParser::IsStaticMember(const char* className, const Token& member) const
{
    TransformedModule* named = GetModule(className);
    const TransformedModule* owner = named ? named->FindMemberOwner(member.text()) : nullptr;
    return owner && owner->IsStaticCall(member);
}
