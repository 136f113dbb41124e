#pragma once

#include "parser/grammar/Scope.h"

#include <vector>

/// Whether the statement being read declares a pointcut or an advice.
struct PointcutState {
    void Reset() { *this = {}; }

    bool inPointcut = false;
    bool inAdvice = false;
};

/// The parser's knowledge of the classes it is inside and of the class head it is reading.
class CClassParserState {
public:
    /// In a Java-like file an access word holds for one declaration, and a member without one is not private.
    void Reset(bool isJavaLike)
    {
        *this = {};
        m_bJavaLike = isJavaLike;
    }

    void ResetActStatement()
    {
        m_pPendingName = nullptr;
        m_Pointcut.Reset();
        if (m_bJavaLike)
            OnAccessModifier(Tavik::TOK_PUBLIC);
    }

    void EnterScope(const ClassScope& scope)
    {
        m_Classes.push_back({&scope.Class(), scope.Class().Decl()->GetDefaultAccess()});
    }
    void LeaveScope() { m_Classes.pop_back(); }
    /// The innermost class whose body is open, or null.
    NodeClassDef* GetActClass() const { return m_Classes.empty() ? nullptr : m_Classes.back().classDef; }

    void OnAccessModifier(Tavik::CTokens kind)
    {
        if (!m_Classes.empty())
            m_Classes.back().access = ConvertToAccessType(kind);
    }
    AccessTypes GetActAccessType() const { return m_Classes.empty() ? AccessTypes::Private : m_Classes.back().access; }

    /// The name in the class head being read.
    NodeID* GetPendingClassName() const { return m_pPendingName; }
    void SetPendingClassName(NodeID* name) { m_pPendingName = name; }

    /// A class with bases is made at its ":", before its body opens.
    NodeClassDef* GetClassWithoutBody() const { return m_pClassWithoutBody; }
    void SetClassWithoutBody(NodeClassDef& classDef) { m_pClassWithoutBody = &classDef; }
    void ResetClassWithoutBody() { m_pClassWithoutBody = nullptr; }

    void SetInPointcut() { m_Pointcut.inPointcut = true; }
    void SetInAdvice() { m_Pointcut.inAdvice = true; }
    bool InPointcut() const { return m_Pointcut.inPointcut; }
    bool InAdvice() const { return m_Pointcut.inAdvice; }

private:
    struct OpenClass {
        NodeClassDef* classDef;
        AccessTypes access;
    };

    std::vector<OpenClass> m_Classes;
    NodeID* m_pPendingName = nullptr;
    NodeClassDef* m_pClassWithoutBody = nullptr;
    PointcutState m_Pointcut;
    bool m_bJavaLike = false;
};
