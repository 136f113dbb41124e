#include "composer/UsedClasses.h"

#include "composer/Config.h"
#include "composer/LayerStack.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"

using namespace Tavik;

namespace {

/// Calls `visit` with each token of code, passing over directive lines and the branches of `#if 0`, which use nothing.
template <class Visit>
void ForEachCode(TokenRange range, Visit visit)
{
    bool inDirective = false;
    for (Token* token = range.first; token; token = token == range.last ? nullptr : token->next()) {
        if (token->is_code()) {
            if (!inDirective)
                visit(*token);
        } else if (inDirective) {
            inDirective = !token->is_lineFeed();
        } else if (token->is_preprocessor()) {
            const Token* branchEnd = IsIfZero(*token) ? EndOfBranch(*token) : nullptr;
            inDirective = !branchEnd;
            // Up to the #else or #endif, which the next step reads, unless the range ends first.
            while (branchEnd && token != range.last && token->next() && token->next() != branchEnd)
                token = token->next();
        }
    }
}

/// Whether the brace that holds the token opens the body of an enum: `enum class Kind : std::uint8_t {`.
bool IsInEnum(const Token& token)
{
    int depth = 0;
    const Token* open = nullptr;
    for (const Token* before = PrevSignificant(&token); before && !open; before = PrevSignificant(before)) {
        if (IsKind(before, TOK_CLOSE_ROUND, TOK_CLOSE_SQUARE, TOK_CLOSE_CURLY))
            ++depth;
        else if (IsKind(before, TOK_OPEN_ROUND, TOK_OPEN_SQUARE, TOK_OPEN_CURLY) && depth > 0)
            --depth;
        else if (before->is(TOK_OPEN_CURLY))
            open = before;
        else if (IsKind(before, TOK_SEMI_COLON, TOK_LESS) && depth == 0)
            return false; // `std::tuple<int, Trace, int>` is no list of enumerators
    }
    for (const Token* head = open ? PrevSignificant(open) : nullptr; head; head = PrevSignificant(head)) {
        if (head->is(TOK_ENUM))
            return true;
        if (!IsWord(head) && !IsKind(head, TOK_COLON, TOK_COLON_COLON, TOK_OPEN_SQUARE, TOK_CLOSE_SQUARE))
            return false;
    }
    return false;
}

/// Whether what stands in front of the name makes it a member of something else, as `Kind::Item`, `std::Item`,
/// `Box<int>::Item`, `entity.Item` or `p->Item`; `::Item` and the product's own namespace, `shop::Item`, do not.
bool IsMemberName(const Token& name)
{
    const Token* before = PrevSignificant(&name);
    if (IsKind(before, TOK_DOT, TOK_ARROW))
        return true;
    const Token* qualifier = IsKind(before, TOK_COLON_COLON) ? PrevSignificant(before) : nullptr;
    if (IsKind(qualifier, TOK_GREATER, TOK_RSHIFT))
        return true;
    if (!IsName(qualifier))
        return false;
    const Str nameSpace = Config::GetInstance()->GetNameSpace();
    return qualifier->view() != nameSpace.From(nameSpace.ReverseFind(':') + 1).View();
}

/// Follows the braces of a run of code, to tell the bodies of functions and lambdas, which may need what they name
/// defined, from those of classes and enums.
class BodyTracker {
public:
    void Pass(const Token& token)
    {
        if (token.is(TOK_OPEN_CURLY) && (m_Depth > 0 || OpensBody(token)))
            ++m_Depth;
        else if (token.is(TOK_CLOSE_CURLY) && m_Depth > 0)
            --m_Depth;
    }
    bool IsInBody() const { return m_Depth > 0; }

private:
    /// `f() const {`, `: m_N{n} {` or `[] {`; but not `class X final {`, which has a name in front of its `final`.
    static bool OpensBody(const Token& open)
    {
        const Token* before = PrevSignificant(&open);
        if (IsKind(before, TOK_TRY, TOK_CLOSE_CURLY, TOK_CLOSE_SQUARE))
            return true;
        while (IsKind(before, TOK_CONST, TOK_VOLATILE, TOK_AND, TOK_AND_AND, TOK_MUTABLE) ||
               HasText(before, "noexcept") || HasText(before, "override") || HasText(before, "final"))
            before = PrevSignificant(before);
        return IsKind(before, TOK_CLOSE_ROUND);
    }

    int m_Depth = 0;
};

/// The name declared by `Point* const p` or `std::vector<Point*> points`, from the class name; or null.
const Token* FindHandleName(const Token& className)
{
    const Token* token = NextSignificant(&className);
    if (!IsKind(token, TOK_STAR, TOK_AND))
        return nullptr;
    while (IsKind(token, TOK_STAR, TOK_AND, TOK_CONST, TOK_GREATER, TOK_RSHIFT))
        token = NextSignificant(token);
    return IsName(token) ? token : nullptr;
}

/// Whether the name starts `p->x`, `Get()->x`, `points[0]->x`, `points.back()->x` or `(*p).x`; for a reference, `r.x`.
bool IsDereferenced(const Token& name, bool isPointer)
{
    const Token* before = PrevSignificant(&name);
    if (IsKind(before, TOK_DELETE))
        return true;
    const bool isStarred = isPointer && IsKind(before, TOK_STAR) && IsKind(PrevSignificant(before), TOK_OPEN_ROUND);
    for (Token* token = NextSignificant(&name); token; token = NextSignificant(token)) {
        if (isStarred && token->is(TOK_CLOSE_ROUND))
            return IsKind(NextSignificant(token), TOK_DOT);
        if (token->is(isPointer ? TOK_ARROW : TOK_DOT))
            return true;
        if (token->is(TOK_DOT))
            token = NextSignificant(token);
        else if (IsKind(token, TOK_OPEN_ROUND, TOK_OPEN_SQUARE))
            token = MatchingBracket(token);
        else
            break;
    }
    return false;
}

/// Whether the name starts a call, as in `Make().Get()` or `return Make();`, and does not declare the function, as in
/// `Order Make() const;`.
bool IsCalled(const Token& name)
{
    return IsKind(NextSignificant(&name), TOK_OPEN_ROUND) && !IsName(PrevSignificant(&name)) &&
           !IsKind(PrevSignificant(&name), TOK_COLON_COLON, TOK_STAR, TOK_AND);
}

} // namespace

void UsedClassScanner::AddSignatureType(TokenRange type)
{
    const Token* name = nullptr;
    bool isPlain = true;
    ForEachCode(type, [&](const Token& token) {
        if (IsName(&token) && !name)
            name = &token;
        else if (!IsKind(&token, TOK_CONST, TOK_VOLATILE, TOK_STATIC, TOK_VIRTUAL, TOK_STAR, TOK_AND, TOK_AND_AND))
            isPlain = false; // `std::vector<Order>`, `API Order`, `decltype(...)`
    });
    if (name && isPlain)
        m_SignatureNames.insert(name);
}

void UsedClassScanner::ScanDeclarations(TokenRange range)
{
    BodyTracker bodies;
    int curlyDepth = 0;
    int roundDepth = 0;
    ForEachCode(range, [&](const Token& token) {
        bodies.Pass(token);
        curlyDepth += token.is(TOK_OPEN_CURLY) - token.is(TOK_CLOSE_CURLY);
        roundDepth += token.is(TOK_OPEN_ROUND) - token.is(TOK_CLOSE_ROUND);
        const bool isMemberLevel = curlyDepth <= 1 && roundDepth == 0;
        if (IsName(&token) || token.is(TOK_AUTO) || (isMemberLevel && IsKind(&token, TOK_SEMI_COLON, TOK_CLOSE_CURLY)))
            m_DeclarationSteps.push_back({&token, isMemberLevel});
        if (IsClassName(token) && !IsDeclaredName(token))
            OnDeclarationUse(token, bodies.IsInBody());
    });
    m_DeclarationSteps.push_back({nullptr, true});
}

void UsedClassScanner::ScanImplementation(TokenRange range)
{
    ForEachCode(range, [this](const Token& token) {
        if (IsClassName(token))
            m_Used.afterClass.Add(token.text());
    });
}

void UsedClassScanner::ScanHeaderDefinition(TokenRange range)
{
    ForEachCode(range, [this](const Token& token) {
        if (IsClassName(token))
            OnFullUse(token.text());
    });
}

/// Whether the name is one that a member declares, such as `Trace` in `void Trace(const char*);`, `int Trace = 5;`,
/// `Logger Trace;` or an enumerator `Trace`, and no use of the class of that name. Only a built-in type or a class of
/// the product tells a declaration for certain: a word in front could be a macro, as in `API Trace (*make)();`, or a
/// keyword that the scanner does not know, and `const` could qualify an unnamed parameter.
bool UsedClassScanner::IsDeclaredName(const Token& name) const
{
    const Token* before = PrevSignificant(&name);
    const Token* after = NextSignificant(&name);
    if (IsKind(before, TOK_OPEN_CURLY, TOK_COMMA) && IsKind(after, TOK_COMMA, TOK_CLOSE_CURLY, TOK_ASSIGN))
        return IsInEnum(name);
    const bool isType = IsBuiltInType(before) || (IsName(before) && m_Stack.GetModule(before->text()));
    return isType &&
           IsKind(after, TOK_OPEN_ROUND, TOK_ASSIGN, TOK_SEMI_COLON, TOK_OPEN_SQUARE, TOK_OPEN_CURLY, TOK_COLON);
}

UsedClasses UsedClassScanner::Finish()
{
    // Twice, because a body may use a member that is declared below it or in a higher layer.
    if (!m_Used.forward.IsEmpty() || !m_SignatureNames.empty())
        for (const bool declareMembers : {true, false})
            FindDereferences(declareMembers);
    for (const Str& name : m_Used.full)
        if (!m_Defined.Contains(name))
            m_Used.declaredOnly.Add(name);
    return std::move(m_Used);
}

/// A class of the product that a C++ file can include: a Java or C# class has no header. Its name may be one of our
/// words, such as `layer`, which C++ takes as any other name; but the `refines` of `refines class layer` begins a
/// refinement's head, whatever class bears that name.
bool UsedClassScanner::NamesClassOfProduct(const Token& name)
{
    return IsCppClassOfProduct(name.text()) &&
           !(name.is(TOK_REFINES) && IsKind(NextSignificant(&name), TOK_CLASS, TOK_STRUCT)) && !IsMemberName(name);
}

bool UsedClassScanner::IsCppClassOfProduct(const char* name)
{
    const auto [entry, isNew] = m_IsCppClassOfProduct.try_emplace(name, false);
    if (isNew && m_Stack.IsOtherModuleName(name, m_OwnName)) {
        const TransformedModule* named = m_Stack.GetModule(name);
        entry->second = !named || named->GetFirstModule().IsCppFamily();
    }
    return entry->second;
}

void UsedClassScanner::OnDeclarationUse(const Token& className, bool isInBody)
{
    const Token* before = PrevSignificant(&className);
    const Token* after = NextSignificant(&className);
    const bool isDeclaredHere = IsKind(before, TOK_CLASS, TOK_STRUCT) && IsKind(after, TOK_SEMI_COLON);
    if (isDeclaredHere && IsKind(PrevSignificant(before), TOK_GREATER, TOK_ENUM))
        m_Used.afterClass.Add(className.text()); // a plain `class X;` would contradict it
    else if (!IsKind(before, TOK_NEW) && (!after || IsKind(after, TOK_STAR, TOK_AND, TOK_SEMI_COLON))) {
        m_Used.forward.Add(className.text());
        // `static_cast<const B*>(p)->G()` or `auto* b = ...; b->G()` may need it defined, which no look at the
        // pointers tells for certain; a forward declaration still serves where the include would close a circle.
        if (isInBody && m_bBreaksCircles)
            m_Used.full.Add(className.text());
    } else if (m_SignatureNames.count(&className) != 0)
        m_Used.full.Add(className.text());
    else
        OnFullUse(className.text());
}

void UsedClassScanner::FindDereferences(bool declareMembers)
{
    Handles locals;
    for (const auto [step, isMemberLevel] : m_DeclarationSteps) {
        if (!step || (isMemberLevel && IsKind(step, TOK_SEMI_COLON, TOK_CLOSE_CURLY))) {
            locals.clear();
            continue;
        }
        if (declareMembers && !isMemberLevel)
            continue; // what it declares is local, and uses come in the second search
        const Token& token = *step;
        if (token.is(TOK_AUTO))
            AddAutoHandle(token, locals);
        if (!IsName(&token))
            continue;

        const Token* name = FindHandleName(token);
        if (name && m_Used.forward.Contains(token.text())) {
            const Handle handle{token.text(), IsKind(NextSignificant(&token), TOK_STAR)};
            (isMemberLevel ? m_MemberHandles : locals)[name->text().c_str()] = handle;
        } else if (const Token* function = FindValueReturner(token); function && isMemberLevel) {
            m_MemberHandles[function->text().c_str()] = Handle{token.text(), false, true};
        } else if (!declareMembers) {
            OnHandleUse(token, locals);
            OnHandleUse(token, m_MemberHandles);
        }
    }
}

/// `auto* b = m_Items[0];` or `for (auto* b : m_Items)`: the name declared reaches the class as the one that its
/// initialiser begins with.
void UsedClassScanner::AddAutoHandle(const Token& autoWord, Handles& locals) const
{
    const Token* name = NextSignificant(&autoWord);
    while (IsKind(name, TOK_STAR, TOK_AND, TOK_AND_AND, TOK_CONST))
        name = NextSignificant(name);
    const Token* assign = IsName(name) ? NextSignificant(name) : nullptr;
    const Token* source = IsKind(assign, TOK_ASSIGN, TOK_COLON) ? NextSignificant(assign) : nullptr;
    if (!IsName(source))
        return;
    const Handles* const scopes[] = {&locals, &m_MemberHandles};
    for (const Handles* handles : scopes) {
        const auto found = handles->find(source->text().c_str());
        if (found != handles->end()) {
            const Handle handle = found->second;
            locals[name->text().c_str()] = handle;
            return;
        }
    }
}

void UsedClassScanner::OnHandleUse(const Token& name, const Handles& handles)
{
    if (handles.empty())
        return;
    const auto found = handles.find(name.text().c_str());
    if (found == handles.end())
        return;
    const Handle& handle = found->second;
    if (handle.isReturnedValue ? IsCalled(name) : IsDereferenced(name, handle.isPointer))
        OnFullUse(handle.className);
}

/// `Make` in `Order Make() const;`, where the header declares the function and does not define it, and `Order` is a
/// class of the product, not a template parameter, say; or null.
const Token* UsedClassScanner::FindValueReturner(const Token& className) const
{
    if (m_SignatureNames.count(&className) == 0 || !m_Stack.GetModule(className.text()))
        return nullptr;
    const Token* name = NextSignificant(&className);
    return IsName(name) && IsKind(NextSignificant(name), TOK_OPEN_ROUND) ? name : nullptr;
}

void UsedClassScanner::OnFullUse(const char* className)
{
    m_Used.full.Add(className);
    m_Defined.Add(className);
}
