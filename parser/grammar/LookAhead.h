#pragma once

// The parser takes one token at a time. Where a token can mean several things, these look at the ones that follow it.
// They change nothing, and they follow one branch of each conditional.

#include "parser/tree/NodeFuncDecl.h"

#include <optional>

/// A name as written, such as `::std::vector<int>`.
struct WrittenName {
    explicit operator bool() const { return last != nullptr; }

    Tavik::Token* first = nullptr;
    /// The simple name.
    Tavik::Token* last = nullptr;
    /// The ">" of its template arguments, or else `last`.
    Tavik::Token* end = nullptr;
};

WrittenName ReadName(Tavik::Token* first);

/// The last token of an attribute, an annotation or an `asm(...)`; null when the token begins none.
Tavik::Token* EndOfAttribute(Tavik::Token* first);

/// The last token of a `requires` clause; null when the token begins none.
Tavik::Token* EndOfConstraints(Tavik::Token* first);

/// The first token from `first` on that `isEnd` accepts, outside all brackets and template arguments. The search
/// also stops at a ";", at a closing bracket and at an opening one that is never closed.
template <class Predicate>
Tavik::Token* FindAtSameLevel(Tavik::Token* first, Predicate isEnd)
{
    using namespace Tavik;
    Token* token = first;
    while (token && !isEnd(token) &&
           !IsKind(token, TOK_SEMI_COLON, TOK_CLOSE_ROUND, TOK_CLOSE_SQUARE, TOK_CLOSE_CURLY)) {
        const Token* last = EndOfGroup(token);
        if (!last)
            break;
        token = NextInBranch(last);
    }
    return token;
}

/// The token after an initial value, default value or bit-field width that follows `start`.
Tavik::Token* EndOfValue(const Tavik::Token& start);

/// The first `#if` or the like that lies inside `maxDepth` others, or null.
Tavik::Token* FindConditionalDeeperThan(Tavik::Token* first, int maxDepth);

/// Whether the braces of the branch that `head` begins pair up among themselves.
bool IsBalancedBranch(const Tavik::Token& head);

/// What follows `class`, `enum`, `namespace` and their like.
struct StructureHead {
    WrittenName name;
    /// The ":" before the bases, or null.
    Tavik::Token* colon = nullptr;
    /// The "{"; null when the keyword only mentions a type.
    Tavik::Token* body = nullptr;
    /// Where a list of bases that leads to no body stops, or null.
    Tavik::Token* stop = nullptr;
    /// The file ends in the head.
    bool isCutOff = false;
};

StructureHead ReadStructureHead(const Tavik::Token& keyword, NodeLanguage language);

/// What may follow the "}" of a class: its ";", or a name that is declared with it.
bool CanFollowClass(Tavik::Token* token);

/// The brackets around a declared name: `(*done)`, `(&rows)`, `(Shape::*)`, `(max)`.
struct DeclaratorGroup {
    WrittenName name;
    /// The token after which the name stands, or would.
    Tavik::Token* beforeName = nullptr;
    /// How many "(" are open there.
    int depth = 0;
    bool hasPointerMark = false;
};

/// A parameter's name may stand in them alone, as in `int (x)`, which declares x unless x names a type.
std::optional<DeclaratorGroup> ReadDeclaratorGroup(Tavik::Token& open, const Tavik::Token& close, bool isParameter);

/// Whether a declared name, or a pointer mark before one, begins here.
bool StartsDeclarator(Tavik::Token* token);

/// False when the brackets evidently hold arguments.
bool CanBeParameters(const Tavik::Token& open);

/// What decides how the tokens after a parameter list are read.
struct FuncContext {
    NodeLanguage language = NodeLanguage::Unknown;
    /// The depth of the DeclaratorGroup around the function's name.
    int openGroups = 0;
    bool hasMacroName = false;
    bool isPointcut = false;
    bool isAdvice = false;
};

/// A function's head from the ")" of its parameters on.
struct FuncEnd {
    Tavik::Token* close = nullptr;
    FuncSuffix suffix;
    /// The rest of the return type of a function that returns a pointer to a function or array.
    TokenRange typeSuffix;
    /// The ";", ",", ":" or "{" after the head, or the "=" of a pointcut.
    Tavik::Token* next = nullptr;
};

/// Nothing when what follows cannot follow a function's parameters.
std::optional<FuncEnd> ReadFuncEnd(Tavik::Token& close, const FuncContext& context);

/// The "{" of the body after an initialiser list, or else the token at which the search gave up.
Tavik::Token* FindBodyAfterInitializers(const Tavik::Token& colon);
