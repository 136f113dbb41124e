#pragma once

// Small questions about code, and edits of it, that several transforms share.

#include "parser/tree/Tokens.h"

#include <functional>

class NodeFuncDecl;
class NodeFuncDef;
class NodeFuncParams;
class VarDeclInfo;
struct Declarator;

/// The name that starts at the token: a word, or all tokens of an operator's name. Empty when none does.
TokenRange ReadFuncName(Tavik::Token* first);
/// Whether a "[" opens the captures of a lambda rather than an index.
bool StartsLambda(const Tavik::Token& open);
/// The "{" of the body of the lambda whose captures the "]" ends; null where there is none.
Tavik::Token* FindLambdaBody(const Tavik::Token& capturesEnd);
/// Whether the identifier stands by itself, and not behind ".", "->" or "::".
bool IsUnqualified(const Tavik::Token& name);
bool Mentions(TokenRange range, std::string_view word);
/// For code that moves from the member template `from` of a lower layer into the one `to` that refines it: the name
/// of `to`'s template parameter at the place of the one that the code names there. Null for any other token.
const Tavik::Token* TemplateParamAbove(const Tavik::Token& name, const NodeFuncDecl& from, const NodeFuncDecl& to);
/// Likewise for the parameters of the class template, which a definition after the class may name otherwise.
const Tavik::Token* ClassTemplateParamAbove(const Tavik::Token& name, const NodeFuncDecl& from, const NodeFuncDecl& to);
/// Such code as `to` reads it, with its template parameters named as `to` names them.
Str CodeForTemplateAbove(TokenRange code, const NodeFuncDecl& from, const NodeFuncDecl& to);
/// What follows a field's name up to its "," or ";", which is included.
TokenRange FindRestOfField(const VarDeclInfo& field);
/// Whether a constructor takes just a reference to an object of its class.
bool IsCopyOrMove(const NodeFuncDecl& constructor, const Str& className);
/// Whether the function is an `operator=`.
bool IsAssignment(const NodeFuncDecl& decl);
bool TakesNoArguments(const NodeFuncDecl& decl);
/// Whether the return type is deduced from the body, which must then stand in front of a call.
bool HasDeducedReturnType(const NodeFuncDecl& decl);
/// Whether a call with that many arguments may reach the function, its defaults counted.
bool TakesArgumentCount(const NodeFuncDecl& decl, int count);
/// The number of arguments between the brackets of a call, `(` and `)` included in the range.
int CountArguments(TokenRange brackets);
/// Whether the function takes any arguments behind its last parameter, as `int Sum(int n, ...)` does.
bool TakesCVarargs(const NodeFuncDecl& decl);
/// Whether the compiler deduces the function's return type from its body: `auto`, `const auto&` or `decltype(auto)`
/// with no type behind "->".
bool DeducesReturnType(const NodeFuncDecl& decl);

/// Puts the text in place of the tokens.
void ReplaceTokens(TokenRange range, const char* text);
/// Accepts null.
void RemoveIfPresent(Tavik::Token* token);
/// Writes the code as a comment. Its tokens can still be read.
void CommentOut(TokenRange range);
/// Makes the text the first entry of the list that a "(" or "{" opens. With a condition it is written only while
/// that is true.
void PrependToList(Tavik::Token& open, const Str& text, const bool* condition = nullptr);
/// Gives what ends with `name` a first argument, with brackets if none follow.
void PrependArgument(Tavik::Token& name, const Str& text, const bool* condition = nullptr);

/// A name for the parameter at that place, which nothing in the code names; the code should be the whole function,
/// so that the name is neither another parameter's nor one the body reads.
Str MakeParamName(int index, TokenRange code);
void NameParameters(NodeFuncDef& def);
/// The argument that hands a C++ parameter on; with `mayMove` an object held by value is moved.
Str PassOn(const Declarator& param, const Str& name, bool mayMove);
/// The arguments that hand all parameters on, which get names where they lack them. `isLastUse` tells that the
/// function ends after the call, and `isTakenByReference` of the index of a parameter that the callee takes by lvalue
/// reference, which is handed on as it is.
Str PassOnParameters(NodeFuncDef& def, const char* separator, bool isLastUse,
                     const std::function<bool(int)>& isTakenByReference = nullptr);

/// The `const` and `volatile` of a parameter's own object, not of what it points to: `char* const p` is const,
/// `const char* p` is not.
struct Qualifiers {
    bool isConst = false;
    bool isVolatile = false;

    bool operator==(const Qualifiers& other) const
    {
        return isConst == other.isConst && isVolatile == other.isVolatile;
    }
    bool operator!=(const Qualifiers& other) const { return !(*this == other); }
    /// Whether these hold each of `other`.
    bool Include(const Qualifiers& other) const
    {
        return (isConst || !other.isConst) && (isVolatile || !other.isVolatile);
    }
};
Qualifiers OwnQualifiers(const Declarator& param);
/// Whether a C++ parameter is held by value, and an lvalue reference, with "&" behind its type, can take its place: not
/// an array or a function, which the parameter holds as a pointer, nor a name in brackets.
bool CanTakeByReference(const Declarator& param);
