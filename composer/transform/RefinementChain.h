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

bool InSameUnit(const FuncInfo& a, const FuncInfo& b);
