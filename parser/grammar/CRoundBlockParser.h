#pragma once

#include "parser/tree/NodeToken.h"

class CParserState;

/// The root of the scope parsers. They form one chain, in which each level adds the tokens it understands to those
/// of the level below; all they learn goes into the state.
class CParserBase {
public:
    explicit CParserBase(CParserState& state) : m_State(state) {}
    virtual ~CParserBase() = default;

protected:
    void AddNode(Node& node);
    void AddKeyword(NodeKeyword& keyword);
    /// These add a node for the current token.
    void AddTokenNode();
    void AddKeywordNode();

    CParserState& m_State;
};

/// Reads what can stand in any statement: types, names, modifiers, operators, values, round and square brackets.
class CRoundBlockParser : public CParserBase {
public:
    using CParserBase::CParserBase;

    /// Handles the state's current token; false when it means nothing in this scope.
    virtual bool ProcessToken();

protected:
    virtual void OnTokColon() {}
    virtual void OnTokID();
    virtual void OnTokAssign();
    virtual void OnTokComma();
    virtual void OnTokOpenRound();
    virtual void OnTokCloseRound();
    virtual void OnTokOpenSquare();

    void OnType();
    void OnModifier();
    /// Ends the name being declared, and at a ";" or the end of a parameter its declaration. False when the tokens
    /// so far declare nothing.
    bool CreateVarDeclaration();

private:
    bool SkipAttribute();
    void OnOperator();
    void OnValue();
    void OnUsing();
    void OnTypeOf();
    void OnTokLess();
    void OnTokGreater();
    void OnTokCloseSquare();
    void OnTokOperator();
    void OnTokRoof();
};
