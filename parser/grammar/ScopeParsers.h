#pragma once

#include "parser/grammar/CNonLocalScopeParser.h"

/// The parser of files and namespaces.
class CGlobalScopeParser : public CNonLocalScopeParser {
public:
    using CNonLocalScopeParser::CNonLocalScopeParser;

    bool ProcessToken() override;

private:
    void OnImport();
};

/// The parser of class bodies.
class CClassBodyParser : public CNonLocalScopeParser {
public:
    using CNonLocalScopeParser::CNonLocalScopeParser;

    bool ProcessToken() override;
};

/// The parser of aspects: classes that also hold pointcuts and advice.
class CAspectParser : public CClassBodyParser {
public:
    using CClassBodyParser::CClassBodyParser;

    bool ProcessToken() override;
    /// Whether the current token is one of the pointcut functions, such as `call` or `execution`.
    bool IsActTokenPointcutType() const;

protected:
    void OnTokAssign() override;

private:
    void OnAdvice();
    void OnPointcut();
};

/// The parser of function bodies and asm blocks, used only when the ParseConfig has bodies read.
class CFuncBodyParser : public CClassHeadParser {
public:
    using CClassHeadParser::CClassHeadParser;

    bool ProcessToken() override;

private:
    void OnReturn() { AddTokenNode(); }
    void OnIf() { AddTokenNode(); }
    void OnElse() { AddTokenNode(); }
    void OnFor() { AddTokenNode(); }
};
