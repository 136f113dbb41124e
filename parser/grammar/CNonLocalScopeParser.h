#pragma once

#include "parser/grammar/CClassHeadParser.h"
#include "parser/grammar/CFuncBuilder.h"

/// Reads the scopes that hold declarations only. It finds functions and variables, and passes over what is neither:
/// initial values, macro uses and blocks of any other kind.
class CNonLocalScopeParser : public CClassHeadParser {
public:
    explicit CNonLocalScopeParser(CParserState& state) : CClassHeadParser(state), m_FuncBuilder(state) {}

    bool ProcessToken() override;

protected:
    void OnTokID() override;
    void OnTokAssign() override;
    void OnTokColon() override;
    void OnTokComma() override;
    void OnTokSemiColon() override;
    void OnTokOpenRound() override;
    void OnTokCloseRound() override;
    void OnTokOpenSquare() override;
    void OpenCurly() override;

    virtual void OnNewFuncDef(NodeFuncDef& /*def*/) {}
    virtual void OnNewFuncDecl(NodeFuncDecl& /*decl*/) {}

private:
    bool IsMacroStatement() const;
    bool IsRecordHead() const;
    bool IsMacroAfterName() const;
    bool StartsDeclaredName(Tavik::Token* token) const;
    bool OnDeclaratorGroup(Tavik::Token& close);
    void OnMacroCall(Tavik::Token& close);
    void OnInitializerList();
    void OnFuncBody(NodeFuncDef& def);
    void SkipPlainBlock();
    void SkipValue();
    void EndFuncDecl();

    CFuncBuilder m_FuncBuilder;
};
