/*
 * Reads and edits Java, Jak and C# class heads and method declarations by walking the tokens
 * around the parse tree's nodes. The finders hand back ranges or pointers into the live token
 * list, and an empty result when the language is another one or the construct is absent.
 * MergeJavaSupertypes reads the refinement's supertypes and writes them into the head of another
 * class, both through the same walk from the class name to the "{". The namespace functions work
 * on C# alone and descend from the start of the file to the class.
 */
#include "composer/transform/JavaSyntax.h"

#include "composer/transform/CodeEdits.h"
#include "parser/model/TypeInfo.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDef.h"

#include <algorithm>

using namespace Tavik;

bool IsJava(const Node& node)
{
    return node.GetLanguage() == NodeLanguage::Java || node.GetLanguage() == NodeLanguage::Jak;
}

// The test runs both ways, since either name may be the one that carries the qualifier.
bool SameTypeName(std::string_view left, std::string_view right)
{
    return left == right || IsQualifiedFormOf(left, right, ".") || IsQualifiedFormOf(right, left, ".");
}

namespace {

/// The keyword of that kind in a class head, or else the "{".
Token* FindInHead(const NodeClassDef& classDef, CTokens keyword)
{
    // The "{" bounds the search, so that a keyword in the class body is never found, and it
    // doubles as the answer for a missing keyword.
    Token* open = classDef.Body()->GetFirstToken();
    Token* token = classDef.GetNameNode()->GetLastToken();
    // Stepping by whole groups jumps over type arguments: in `class A<T extends B> extends C {`
    // the first `extends` lies inside the group and is passed by.
    while (token && token != open && !token->is(keyword))
        token = NextSignificant(EndOfGroup(token));
    return token ? token : open;
}

/// The types listed after `extends` or `implements`.
std::vector<TokenRange> FindSupertypes(const NodeClassDef& classDef, CTokens keyword)
{
    std::vector<TokenRange> types;
    Token* token = FindInHead(classDef, keyword);
    // The token stands on the keyword or on the comma behind a type. For `extends A implements B,
    // C {`, TOK_EXTENDS yields A and stops at `implements`, while TOK_IMPLEMENTS yields B and C.
    // Without the keyword the token is the "{" and the list stays empty.
    while (IsKind(token, keyword, TOK_COMMA)) {
        TokenRange type{NextSignificant(token), nullptr};
        for (token = type.first; token && !IsKind(token, TOK_COMMA, TOK_IMPLEMENTS, TOK_OPEN_CURLY);) {
            type.last = EndOfGroup(token);
            token = NextSignificant(type.last);
        }
        // `last` is still null when no type follows the keyword or comma, and such an empty entry
        // is dropped.
        if (type.last)
            types.push_back(type);
    }
    return types;
}

void AddSupertype(const NodeClassDef& head, CTokens keyword, const Str& type)
{
    const std::vector<TokenRange> present = FindSupertypes(head, keyword);
    if (std::any_of(present.begin(), present.end(), [&](TokenRange other) {
            return SameTypeName(Unspaced(CodeOf(other)).View(), Unspaced(type).View());
        }))
        return;
    if (!present.empty()) {
        // The comma goes behind the last type, the space behind the comma and the new type behind
        // the space: `implements A` becomes `implements A, B`.
        InsertAfter(*present.back().last->AddTokenAfter(Token::TokComma())->AddTokenAfter(Token::Space()), type);
        return;
    }
    // A new `extends` must stand before an existing `implements`, as Java's grammar wants that
    // order; otherwise the clause goes before the "{". Each piece is put directly before the same
    // token, so the pieces end up in the order in which they are added.
    Token& end = *FindInHead(head, TOK_IMPLEMENTS);
    end.AddWhitespaceBefore();
    end.AddTokenBefore(new Token(keyword, Token::keyword_id));
    end.AddWhitespaceBefore();
    InsertBefore(end, type);
    end.AddWhitespaceBefore();
}

} // namespace

TokenRange FindJavaSuperclass(const NodeClassDef& classDef)
{
    if (!IsJava(classDef))
        return {};
    const std::vector<TokenRange> types = FindSupertypes(classDef, TOK_EXTENDS);
    return types.empty() ? TokenRange() : types.front();
}

TokenRange FindJavaConstructorCall(const NodeFuncDef& constructor)
{
    if (!IsJava(constructor))
        return {};
    Token* first = NextSignificant(constructor.Body()->GetFirstToken());
    while (IsKind(first, TOK_STRING_VAL)) // inserted code
        first = NextSignificant(first);
    const Token* open = NextSignificant(first);
    // The bracket has to follow at once, since `this.x = 1;` and `super.init();` begin with the
    // same keywords without being constructor calls.
    if (!IsKind(first, TOK_SUPER, TOK_THIS) || !IsKind(open, TOK_OPEN_ROUND))
        return {};
    Token* end = NextSignificant(MatchingBracket(open));
    return IsKind(end, TOK_SEMI_COLON) ? TokenRange{first, end} : TokenRange();
}

const Token* FindJavaAnonymousClass(const Node& place, const Token& newToken)
{
    if (!IsJava(place))
        return nullptr;
    // The walk covers a qualified and generic name, as in `new a.B<C>(x) {`. In `new A[] {` it
    // stops at the square bracket, so an array initializer is not taken for a class body.
    Token* token = NextSignificant(&newToken);
    while (IsName(token) || IsKind(token, TOK_DOT, TOK_LESS))
        token = NextSignificant(EndOfGroup(token));
    const Token* next = IsKind(token, TOK_OPEN_ROUND) ? NextSignificant(MatchingBracket(token)) : nullptr;
    return IsKind(next, TOK_OPEN_CURLY) ? next : nullptr;
}

TokenRange FindJavaPackage(Token* first, const NodeClassDef& classDef)
{
    return IsJava(classDef) ? FindJavaPackage(TokenRange{first, classDef.Decl()->GetFirstToken()}) : TokenRange();
}

TokenRange FindJavaPackage(TokenRange code)
{
    // `package` reaches this code as an ordinary identifier, so it is told by its text. The range
    // returned includes both the keyword and the semicolon.
    Token* keyword = nullptr;
    for (Token& token : code) {
        if (token.is_identifier() && HasText(&token, "package"))
            keyword = &token;
        else if (keyword && token.is(TOK_SEMI_COLON))
            return {keyword, &token};
    }
    return {};
}

Str JavaPackageName(TokenRange statement)
{
    return statement ? Unspaced(CodeOf({NextSignificant(statement.first), PrevSignificant(statement.last)})) : Str();
}

Str FindTypeParameterNames(const NodeClassDef& classDef)
{
    Str names;
    const Token* open = NextSignificant(classDef.GetNameNode()->GetFirstToken());
    if (!IsJavaLike(classDef.GetLanguage()) || !HasText(open, "<"))
        return names;
    // A parameter's name comes first, behind a C# variance word: `T extends Map<K, V>`, `out U`.
    int depth = 0;
    bool isNameNext = true;
    for (const Token* token = NextSignificant(open); token && token != classDef.Body()->GetFirstToken();
         token = NextSignificant(token)) {
        // Depth 0 is the level just inside the first "<". A `>>` may be one token and then closes
        // two levels: in `<T extends Map<K, List<V>>, U>` the depth goes 1, 2, 0, so the comma
        // before U counts and the one behind K does not. The last ">" brings -1 and ends the walk.
        depth += static_cast<int>(HasText(token, "<")) - static_cast<int>(HasText(token, ">")) -
                 2 * static_cast<int>(HasText(token, ">>"));
        if (depth < 0)
            break;
        if (depth == 0 && token->is(TOK_COMMA))
            isNameNext = true;
        else if (isNameNext && token->is_identifier() && !HasText(token, "in") && !HasText(token, "out")) {
            names << (names.IsEmpty() ? "" : ", ") << token->view();
            isNameNext = false;
        }
    }
    return names;
}

std::vector<CSharpNamespace> FindCSharpNamespaces(Token* first, const NodeClassDef& classDef)
{
    std::vector<CSharpNamespace> spaces;
    if (classDef.GetLanguage() != NodeLanguage::CSharp)
        return spaces;
    Token* classStart = classDef.Decl()->GetFirstToken();
    for (Token* token = first; token && token != classStart; token = NextSignificant(token)) {
        if (!token->is(TOK_NAMESPACE))
            continue;
        CSharpNamespace found;
        // The name is joined from its significant tokens, which drops any spacing. Running into
        // the class or the end before a "{" or ";" voids the whole result.
        Token* end = NextSignificant(token);
        for (; end && end != classStart && !IsKind(end, TOK_OPEN_CURLY, TOK_SEMI_COLON); end = NextSignificant(end))
            found.name << end->view();
        if (!end || end == classStart)
            return {};
        found.head = {token, end};
        // A namespace closed by a semicolon reaches to the end of the file, so nothing further can
        // enclose the class and `close` stays null.
        if (end->is(TOK_SEMI_COLON)) {
            spaces.push_back(found);
            return spaces;
        }
        // A block that closes before the class does not hold it; one that holds it may hold another that does.
        found.close = MatchingBracket(end);
        bool holdsClass = false;
        for (const Token& inside : TokenRange{end, found.close})
            holdsClass = holdsClass || &inside == classStart;
        if (holdsClass)
            spaces.push_back(found);
        else if (!found.close)
            return {};
        // Going on from the "{" enters a block that holds the class, and going on from its end
        // skips a sibling. `namespace A { } namespace B { namespace C { class X` thus gives B and
        // C.
        token = holdsClass ? end : found.close;
    }
    return spaces;
}

Str FullName(const std::vector<CSharpNamespace>& spaces)
{
    Str name;
    for (const CSharpNamespace& space : spaces)
        name << (name.IsEmpty() ? "" : ".") << space.name;
    return name;
}

void MergeJavaSupertypes(const NodeClassDef& refinement, const NodeClassDef& head)
{
    if (!IsJava(refinement))
        return;
    // `extends` comes first, so that a head with neither clause gets both in Java's order. The
    // head is read afresh for each type, so one that the refinement repeats is added once.
    for (const CTokens keyword : {TOK_EXTENDS, TOK_IMPLEMENTS})
        for (const TokenRange type : FindSupertypes(refinement, keyword))
            AddSupertype(head, keyword, CodeOf(type));
}

void HideJavaMethod(NodeFuncDecl& decl)
{
    if (!IsJava(decl))
        return;
    Token* access = nullptr;
    const Token* name = decl.GetNameNode()->GetFirstToken();
    for (Token* token = decl.GetFirstToken(); token && token != name; token = NextSignificant(EndOfGroup(token))) {
        // A private method overrides nothing, and Java rejects `@Override` on it. `@Override
        // public void run()` ends as `private void run()`.
        if (token->is(TOK_AT) && HasText(token->next(), "Override"))
            RemoveTokens({token, token->next()});
        else if (IsKind(token, TOK_PUBLIC, TOK_PROTECTED, TOK_PRIVATE, TOK_DEFAULT))
            RemoveToken(*(access = token));
    }
    // Modifiers and annotations may come in any order.
    InsertBefore(access ? *access : *decl.GetFirstToken(), access ? "private" : "private ");
}
