#pragma once

// Looking at, walking and editing a token list. Whatever takes a token pointer accepts null, and a walk that runs
// off the list gives null, so calls can be chained: IsKind(NextSignificant(token), TOK_OPEN_ROUND).

#include "foundation/Str.h"
#include "scanner/Token.h"

#include <functional>
#include <string_view>

/// The tokens from `first` to `last`, both included, for a range `for`. Empty when `first` is null; a null `last`
/// stands for the end of the list.
struct TokenRange {
    struct Iterator {
        Tavik::Token& operator*() const { return *token; }
        void operator++() { token = token == last ? nullptr : token->next(); }
        bool operator!=(Iterator other) const { return token != other.token; }

        Tavik::Token* token;
        Tavik::Token* last;
    };

    explicit operator bool() const { return first != nullptr; }
    Iterator begin() const { return {first, last}; }
    Iterator end() const { return {nullptr, nullptr}; }

    Tavik::Token* first = nullptr;
    Tavik::Token* last = nullptr;
};

template <class... Kinds>
bool IsKind(const Tavik::Token* token, Kinds... kinds)
{
    // As `is` for each kind, but the kind that a directive token shares is ruled out once.
    return token && ((token->type() == kinds) || ...) && !token->is_preprocessor() && !token->is_directive();
}

inline bool HasText(const Tavik::Token* token, std::string_view text)
{
    return token && token->view() == text;
}

/// White space or a piece of a comment.
inline bool IsBlank(const Tavik::Token& token)
{
    return token.type() == Tavik::TOK_WHITESPACE || token.is_comment();
}

/// A token of a line that starts with "#". Of "#define", "#if" and their like only the head can be told.
inline bool IsDirective(const Tavik::Token& token)
{
    return token.is_preprocessor() || (token.is_directive() && !IsBlank(token));
}

/// An identifier or a keyword.
inline bool IsWord(const Tavik::Token* token)
{
    return token && (token->is_identifier() || token->is_keyword());
}
/// An identifier, or a feature or aspect keyword: plain C++ is free to call something `layer` or `aspect`.
/// Inline, as the scans of whole modules ask it of every token.
inline bool IsName(const Tavik::Token* token)
{
    return IsWord(token) &&
           (token->is(Tavik::TOK_ID) || (token->type() >= Tavik::TOK_ADVICE && token->type() <= Tavik::TOK_IMPORT));
}
/// An identifier in capitals, as macros are spelled.
bool IsMacroName(const Tavik::Token* token);
/// A keyword of a built-in type, such as `int` or `unsigned`.
bool IsBuiltInType(const Tavik::Token* token);
/// `public`, `protected` or `private` with its ":".
bool IsAccessLabel(const Tavik::Token* token);

/// The white space that ends a directive's line.
Tavik::Token* EndOfDirective(const Tavik::Token& head);
/// The word behind a directive's head, as the macro that `#define` or `#undef` names; null when the line ends first.
Tavik::Token* NameOnItsLine(const Tavik::Token& head);

/// These pass over white space, comments and whole directive lines.
Tavik::Token* NextSignificant(const Tavik::Token* token);
Tavik::Token* PrevSignificant(const Tavik::Token* token);

/// As NextSignificant and PrevSignificant, but null where a directive line comes first: the tokens between stand in
/// the same branches of every conditional.
Tavik::Token* NextBeforeDirective(const Tavik::Token* token);
Tavik::Token* PrevBeforeDirective(const Tavik::Token* token);

/// As NextSignificant, but through one branch of each conditional only: the first that is not `#if 0`.
/// Brackets pair up along that way even where each branch opens its own.
Tavik::Token* NextInBranch(const Tavik::Token* token);
/// Where code goes on after a directive when only that one branch counts: the end of some directive's line.
Tavik::Token* EndOfDirectiveInBranch(const Tavik::Token& head);
/// As NextSignificant, but past the branches of `#if 0` too: through every branch that a compiler may read.
Tavik::Token* NextCompiled(const Tavik::Token* token);
/// Where code goes on after a directive when every branch counts but that of an `#if 0`.
Tavik::Token* EndOfDirectiveOutsideIfZero(const Tavik::Token& head);
/// 1 for `#if`, `#ifdef` and `#ifndef`, -1 for `#endif`, else 0.
inline int ConditionalDepthChange(const Tavik::Token& token)
{
    using namespace Tavik;
    if (!token.is_preprocessor())
        return 0;
    const int kind = token.type();
    return kind == TOK_PRE_ENDIF ? -1 : kind == TOK_PRE_IF || kind == TOK_PRE_IFDEF || kind == TOK_PRE_IFNDEF;
}
/// Whether the directive is `#if 0`, a branch that the parser passes over.
bool IsIfZero(const Tavik::Token& head);
/// The `#elif`, `#else` or `#endif` that ends the branch begun by `head`.
Tavik::Token* EndOfBranch(const Tavik::Token& head);
/// The token behind this one, but behind an `#if 0` the directive that ends its branch: a walk with it meets every
/// token that a compiler may read, and every `#if` with the directives that end its branches.
inline Tavik::Token* NextOutsideIfZero(const Tavik::Token& token)
{
    return token.is_preprocessor() && IsIfZero(token) ? EndOfBranch(token) : token.next();
}

/// What closes a "(", "[" or "{"; null for any other token and for one that is never closed.
Tavik::Token* MatchingBracket(const Tavik::Token* open);
/// Whether the bracket is closed, but behind more levels of brackets than `MatchingBracket` looks through.
bool NestsTooDeeplyToMatch(const Tavik::Token& open);
/// The "}" that ends the handler which `catch` begins, as in `catch (const Error& e) { ... }`; null when none does.
Tavik::Token* EndOfHandler(const Tavik::Token& catchWord);
/// The ">" or ">>" that closes a "<" read as the start of template arguments; null when it cannot be one.
Tavik::Token* MatchingAngle(const Tavik::Token* open);
/// The ">" of the `template <>` that begins at `keyword`, the head of an explicit specialization; else null.
Tavik::Token* EndOfEmptyTemplateHeader(const Tavik::Token* keyword);
/// The end of the bracket or template argument list that a token opens; the token itself when it opens none.
Tavik::Token* EndOfGroup(Tavik::Token* token);
/// The last word in front of any template arguments: `Named` of `::ns::Named<T>`; null where there is none.
Tavik::Token* LastWordOfName(TokenRange name);
/// The type that `using Name = type;` or `typedef type Name;` gives the name; for an alias template only where
/// `ofTemplate` asks for it, else empty.
TokenRange AliasedType(const Tavik::Token& name, bool ofTemplate = false);

/// Whether a line ends between two tokens.
bool HasLineBreakBetween(const Tavik::Token& first, const Tavik::Token* last);

/// The text as it stands.
Str TextOf(TokenRange range);
/// The code on one line: one blank stands for each run of white space, comments and directive lines.
Str CodeOf(TokenRange range);
/// The same with each token spelt as `spell` says.
Str CodeOf(TokenRange range, const std::function<std::string_view(const Tavik::Token&)>& spell);
/// Such code without the blanks between its tokens, so that two spellings of one code compare equal: `alignas( 8 )`
/// reads `alignas(8)`, and `@A( "x y" )` reads `@A("x y")`.
Str Unspaced(const Str& code);

/// These link in the text as one token, and return it. It lies outside any range that begins or ends at `token`.
Tavik::Token* InsertBefore(Tavik::Token& token, const char* text);
Tavik::Token* InsertAfter(Tavik::Token& token, const char* text);

/// Takes a token out of the text. It stays in its list as white space without text, so every pointer to it, range
/// that ends at it and walk that stands on it remains good.
void RemoveToken(Tavik::Token& token);
/// Directive lines in the range stay, as they may belong to a conditional that reaches beyond it.
void RemoveTokens(TokenRange range);
