#pragma once

// What the composition of `jak` and `java` modules needs to know of Java. In any other module these find nothing.

#include "parser/tree/Tokens.h"

#include <string_view>
#include <vector>

class Node;
class NodeClassDef;
class NodeFuncDecl;
class NodeFuncDef;

/// Whether the node stands in a `java` or `jak` module.
bool IsJava(const Node& node);
/// Whether two Java or C# type names agree but for a qualifier that only one of them writes: `java.lang.Thread`,
/// `Thread`.
bool SameTypeName(std::string_view left, std::string_view right);
/// The type after `extends`.
TokenRange FindJavaSuperclass(const NodeClassDef& classDef);
/// The statement `super(...);` or `this(...);` with which a constructor begins.
TokenRange FindJavaConstructorCall(const NodeFuncDef& constructor);
/// The "{" of `new A(...) {`; `place` is the node that the expression stands in.
const Tavik::Token* FindJavaAnonymousClass(const Node& place, const Tavik::Token& newToken);
/// The statement `package a.b;` in front of the class; `first` is the file's first token.
TokenRange FindJavaPackage(Tavik::Token* first, const NodeClassDef& classDef);
/// The first statement `package a.b;` of the Java code.
TokenRange FindJavaPackage(TokenRange code);
/// The name that the statement `package a . b;` declares, "a.b"; empty without a statement.
Str JavaPackageName(TokenRange statement);

/// The namespace that holds a C# class: `namespace Shop.Core {` with its closing brace, or `namespace Shop.Core;`.
struct CSharpNamespace {
    TokenRange head;
    /// Null for a namespace of the whole file.
    Tavik::Token* close = nullptr;
    Str name;
};
/// The names of a Java or C# class's type parameters, as in "T, U"; empty for a class that has none.
Str FindTypeParameterNames(const NodeClassDef& classDef);
/// The namespaces that hold the module's class, outermost first; none where it lies in no namespace.
std::vector<CSharpNamespace> FindCSharpNamespaces(Tavik::Token* first, const NodeClassDef& classDef);
/// `Shop.Core` for `namespace Shop { namespace Core {`.
Str FullName(const std::vector<CSharpNamespace>& spaces);

/// Adds to `head` what the refinement extends and implements, as far as `head` does not.
void MergeJavaSupertypes(const NodeClassDef& refinement, const NodeClassDef& head);
/// Makes a refined method private, or the method of a subclass that gets the same name would override it.
void HideJavaMethod(NodeFuncDecl& decl);
