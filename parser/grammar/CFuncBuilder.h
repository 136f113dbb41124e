#pragma once

#include "parser/grammar/LookAhead.h"
#include "parser/tree/NodeFuncDef.h"

#include <optional>

class CParserState;

/// The link of a builder to the state whose statement it reads.
class CBuilder {
public:
    explicit CBuilder(CParserState& state) : m_State(state) {}

protected:
    CParserState& m_State;
};

/// Recognises functions by the shape of a statement outside function bodies, makes their nodes and files them.
/// The Create operations give null when the statement is no function.
class CFuncBuilder : private CBuilder {
public:
    using CBuilder::CBuilder;

    /// At a "(" after a name: the rest of the function's head, or nothing for a macro use or an initial value.
    std::optional<FuncEnd> RecognizeParameters(Tavik::Token& close) const;

    /// At ";" or ",".
    NodeFuncDecl* CreateFuncDeclWithoutInitializer();
    /// At ":".
    NodeFuncDef* CreateFuncDeclWithInitializer();
    /// At "{"; opens the body and enters the function's scope.
    NodeFuncDef* CreateFuncDef();

private:
    bool IsSpecialMemberName() const;
    bool IsFunction(const FuncEnd& end) const;

    NodeFuncDecl* CreateFuncDecl();
    FuncHead GetHead(int namePosition);
    bool HasReturnType(const FuncHead& head) const;
    InfoWithMembers& GetScope(const NodeID& name) const;
    void AddFuncDecl(NodeFuncDecl& decl);
    NodeFuncDef& AddFuncDef(NodeFuncDecl& decl, NodeInitDecl* init, NodeBlock* body);
};
