#pragma once

// A function's chain is its declarations in all modules of its class, joined by the refined and refining links.

class FuncInfo;
class NodeFuncDecl;
struct ModuleMethod;

/// Whether a declaration only promises or forbids the function: its module has no code that `super` could call.
bool IsPlaceholder(const FuncInfo& func);

/// Whether the composed class does without it: a placeholder for what a higher layer declares; and in a role, which is
/// neither abstract nor ever copied, a pure declaration or a copy constructor.
bool IsSuperseded(const FuncInfo& func);

/// The nearest lower function of the chain that is no placeholder, or null.
FuncInfo* FindDefinedBelow(const FuncInfo& func);

/// The function's entry in the methods of its module, with all its declarations; null where the module has none.
const ModuleMethod* FindModuleMethod(const FuncInfo& func);
/// The declaration that defaults the function, `= default` in its class or after it; null where none does.
const NodeFuncDecl* FindDefaultingDecl(const FuncInfo& func);
/// The nearest lower function of the chain that a layer defaults, where all in between are placeholders; else null.
const FuncInfo* FindDefaultedBelow(const FuncInfo& func);
/// Whether every layer that has the function defaults it, in its class or after it, and none defines it; a layer that
/// deletes it counts as one that defaults it where a higher one defaults it again. The composed class then has what
/// the compiler makes of it, which no layer's `= default` may turn into a body.
bool IsDefaultedThroughout(const FuncInfo& func);
/// Whether the function's `= default` after its class stands for the composed class: the top layer only declares it,
/// and no layer in between defines or deletes it or defaults it after the class. A default there sees what the class
/// cannot, such as the complete type behind a pointer.
bool KeepsDefaultAfterClass(const FuncInfo& func);
/// Whether the composed class has what the compiler makes of the function, so that no layer's code is lost.
bool IsComposedAsDefault(const FuncInfo& func);

bool InSameUnit(const FuncInfo& a, const FuncInfo& b);
