/*
 * Classifies single words by their spelling, the language and the tokens beside them. Some words
 * are settled by the language alone, through the tables. Others are a keyword in one place and a
 * name in another, and for those IsKeywordUsedAsName asks helpers that look at the previous and
 * the next token. Nothing here changes a token; the callers act on the answers.
 */
#include "parser/grammar/Words.h"

using namespace Tavik;

namespace {

constexpr std::string_view kCppSpecifiers[] = {"constexpr", "consteval", "constinit",     "thread_local",
                                               "__thread",  "_Noreturn", "__forceinline", "__extension__"};
constexpr std::string_view kJavaSpecifiers[] = {"abstract", "default",  "final",        "native",
                                                "sealed",   "strictfp", "synchronized", "transient"};
constexpr std::string_view kCSharpSpecifiers[] = {"abstract", "async", "event",    "fixed",  "implicit", "internal",
                                                  "partial",  "new",   "readonly", "sealed", "unsafe"};
constexpr std::string_view kTypeOfWords[] = {"decltype", "__decltype", "_Atomic", "__underlying_type"};
/// Java's own keywords among those that the scanner knows; the others, as `delete` or `unsigned`, are names in Java.
constexpr std::string_view kJavaKeywords[] = {
    "break", "case",      "catch",   "char",  "class",   "const",     "continue", "default", "do",         "double",
    "else",  "enum",      "extends", "false", "float",   "for",       "goto",     "if",      "implements", "import",
    "int",   "interface", "long",    "new",   "private", "protected", "public",   "return",  "short",      "static",
    "super", "switch",    "this",    "throw", "throws",  "true",      "try",      "void",    "volatile",   "while"};

bool IsJavaName(const Token& keyword, const Token* next)
{
    // The built-in types stay keywords, but `signed` is an ordinary name in Java and goes on to
    // the tests below.
    if (IsSimpleType(keyword.type()) && !keyword.is(TOK_SIGNED))
        return false;
    if (IsKind(&keyword, TOK_DEFAULT, TOK_NEW) && IsWord(next))
        return true; // a specifier
    // A keyword directly before one of these tokens is a name, as in `delete(file)`. `this` and
    // `super` are left out because `this(...)` and `x = super;` are proper uses of them.
    return IsKind(next, TOK_OPEN_ROUND, TOK_CLOSE_ROUND, TOK_SEMI_COLON, TOK_COMMA, TOK_ASSIGN) &&
           !IsKind(&keyword, TOK_THIS, TOK_SUPER);
}

bool FollowsType(const Token* previous)
{
    return IsKind(previous, TOK_ID, TOK_GREATER, TOK_RSHIFT) || IsPointerMark(previous) ||
           (previous && IsSimpleType(previous->type()));
}

/// The feature and aspect keywords, but for `super`, all introduce something.
bool IsFeatureWordName(const Token& keyword, const Token* previous, const Token* next)
{
    // After a type, as in `Base super;`, the word is what is being declared. A "::" or "." behind
    // it means that it is used as a qualifier.
    if (keyword.is(TOK_SUPER))
        return FollowsType(previous) && !IsKind(next, TOK_COLON_COLON, TOK_DOT);
    // `int mixin : 3` is a bit-field with that name; without a type in front, the word is a
    // keyword.
    if (keyword.is(TOK_MIXIN) && IsKind(next, TOK_COLON))
        return FollowsType(previous);
    // These two introduce something only at the start of a declaration: at the beginning, or after
    // a ";" or "}".
    if (IsKind(&keyword, TOK_LAYER, TOK_IMPORT) && previous && !IsKind(previous, TOK_SEMI_COLON, TOK_CLOSE_CURLY))
        return true;
    if (keyword.is(TOK_OVERRIDE) && IsKind(next, TOK_COLON_COLON))
        return false;
    if (keyword.is(TOK_OVERRIDE) && IsKind(next, TOK_ID) && IsKind(NextInBranch(next), TOK_OPEN_ROUND))
        return true; // the type of a function: `override make()`
    // What a keyword introduces begins with a word, a string or a "~". In `int layer = 3` an "="
    // follows, so `layer` is a name.
    return !IsWord(next) && !IsKind(next, TOK_STRING_VAL, TOK_TILDE);
}

} // namespace

bool IsSimpleType(int kind)
{
    switch (kind) {
    case TOK_BOOL:
    case TOK_CHAR:
    case TOK_DOUBLE:
    case TOK_FLOAT:
    case TOK_INT:
    case TOK_INT64:
    case TOK_LONG:
    case TOK_SHORT:
    case TOK_SIGNED:
    case TOK_UNSIGNED:
    case TOK_VOID:
    case TOK_WCHAR_T: return true;
    default: return false;
    }
}

bool IsPointerMark(const Token* token)
{
    return IsKind(token, TOK_STAR, TOK_AND, TOK_AND_AND);
}

bool IsSpecifierWord(const Token& token, NodeLanguage language)
{
    if (!IsJavaLike(language))
        return IsOneOf(&token, kCppSpecifiers);
    const bool isListed =
        language == NodeLanguage::CSharp ? IsOneOf(&token, kCSharpSpecifiers) : IsOneOf(&token, kJavaSpecifiers);
    if (!isListed)
        return false;
    // The listed words can also be names, so one counts as a specifier only if a declaration goes
    // on after it: with a word, the "<" of type parameters or the "@" of an annotation. `sealed`
    // in `sealed = 1` is none.
    const Token* next = NextInBranch(&token);
    return IsWord(next) || IsKind(next, TOK_LESS, TOK_AT);
}

bool IsTypeOfWord(const Token* token)
{
    return (IsKind(token, TOK_TYPEOF) || IsOneOf(token, kTypeOfWords)) && IsKind(NextInBranch(token), TOK_OPEN_ROUND);
}

bool IsKeywordUsedAsName(const Token& keyword, const Token* previous, NodeLanguage language)
{
    if (IsJavaLike(language) && (IsKind(previous, TOK_DOT) || IsJavaName(keyword, NextInBranch(&keyword))))
        return true;
    // Reached by keywords that can also serve as names. Behind a "::" they are one, whatever
    // follows.
    if (IsName(&keyword))
        return IsKind(previous, TOK_COLON_COLON) || IsFeatureWordName(keyword, previous, NextInBranch(&keyword));
    // Concerns the plain spelling alone. `int* restrict p` has the keyword; `int restrict = 1` and
    // `void* restrict(int n)` declare something of that name.
    if (keyword.is(TOK_RESTRICT) && HasText(&keyword, "restrict"))
        return !IsKind(previous, TOK_STAR) || IsKind(NextInBranch(&keyword), TOK_OPEN_ROUND);
    // `throws` has the same token type as `throw`, so the text must tell them apart; outside the
    // Java-like languages it is a name.
    return keyword.is(TOK_THROW) && !IsJavaLike(language) && HasText(&keyword, "throws");
}

bool IsCppKeywordNamingInJava(const Token& keyword)
{
    // Keywords that can also be names are left out here, since their meaning depends on the place
    // and IsKeywordUsedAsName decides it.
    return keyword.is_keyword() && !IsName(&keyword) && !IsOneOf(&keyword, kJavaKeywords);
}
