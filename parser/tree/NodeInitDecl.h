#pragma once

#include "parser/tree/FirstAndLastToken.h"
#include "parser/tree/Node.h"

#include <vector>

class NodeFuncDef;

/// One entry of an initialiser list: `size(0)`, `Base<T>{a, b}`.
struct Initializer {
    /// All of it, without a comma.
    TokenRange tokens;
    TokenRange name;
    /// From the opening "(" or "{" to the closing one; empty for an entry that is a macro without arguments.
    TokenRange arguments;

    /// The last word of the name in front of any template arguments: `Base` of `::Base` or of `Base<T>`.
    Tavik::Token* Word() const;
};

/// An entry of any branch of a list, with the conditionals of the list that hold it.
struct BranchInitializer {
    /// A conditional's `#if`, and the directive that opens the entry's branch of it.
    struct Branch {
        const Tavik::Token* conditional;
        const Tavik::Token* head;
    };

    Initializer entry;
    /// The outermost first; empty outside the list's conditionals.
    std::vector<Branch> branches;
};

/// Whether the entries of that name initialise the member in every branch: one stands outside the list's
/// conditionals, or in every branch of a conditional that ends with `#else`, at any depth.
bool InitializesInEveryBranch(const std::vector<BranchInitializer>& entries, std::string_view name);

/// The entries of a constructor's initialiser list; none for a function without one, or for null.
std::vector<Initializer> InitializersOf(const NodeFuncDef* def);

/// A constructor's initialiser list, from its ":" to the token just before the body.
class NodeInitDecl : public Node, public FirstAndLastToken {
public:
    explicit NodeInitDecl(Tavik::Token* colon) : Node(NodeTypes::InitDecl) { SetFirstToken(colon); }

    NodeFuncDef* Func() const { return m_pFunc; }
    void Func(NodeFuncDef& func) { m_pFunc = &func; }
    void DeleteTokens() override { DeleteAllTokens(); }

    /// Read from the tokens as they are now, so entries moved here from other lists are among them.
    std::vector<Initializer> GetInitializers() const;
    /// The entries of every branch of the conditionals in the list but `#if 0`, in the order of the text.
    std::vector<BranchInitializer> GetInitializersOfEveryBranch() const;

    /// Moves the tokens of a list, which may be this one, behind `position`.
    void CopyInitializerTokens(const NodeInitDecl* source, Tavik::Token* position);
    /// Moves the entries of another list in front of this one's.
    void AddInitializer(const NodeInitDecl& other);
    /// Removes the first entry of that name with one comma; with the only entry the whole list goes.
    void RemoveInitializers(const char* name);
    /// The same for an entry of any branch. Only a comma that no directive parts from the entry goes with it, so that
    /// the list stays whole in every branch; without one the entry stays, and the answer is false.
    bool RemoveInitializer(const Initializer& entry);
    /// Removes the first entry where a directive follows it, so that each branch behind it opens with its own comma:
    /// an entry moved behind the ":" with `opensBranches` makes the list whole again. False for any other entry.
    bool RemoveHead(const Initializer& entry);
    /// Moves an entry with the comma in front of it behind `position`, a token of the list; behind the ":" the comma
    /// follows the entry, or goes where the list `opensBranches` behind the ":" that open with their own commas. False
    /// where no comma that no directive parts from the entry stands in front of it.
    bool MoveBehind(const Initializer& entry, Tavik::Token& position, bool opensBranches = false);
    /// Puts the entries in a new order: place i gets entry `order[i]` of GetInitializers(). What stands between the
    /// entries stays in place.
    void Reorder(const std::vector<size_t>& order);

private:
    NodeFuncDef* m_pFunc = nullptr;
};
