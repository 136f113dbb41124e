/*
 * Sorts the tokens of each kind of scope. A ProcessToken first offers the token to its base class
 * and tries its own keywords only when the base declines; true means the token is dealt with,
 * false leaves it to the caller. In aspects, the two added keywords also mark the class state, and
 * OnTokAssign reads the pointcut mark later to choose how to treat an "=".
 */
#include "parser/grammar/ScopeParsers.h"

#include "parser/grammar/CParserState.h"
#include "parser/grammar/Words.h"

using namespace Tavik;

namespace {

constexpr std::string_view kPointcutTypes[] = {"call",    "construction", "destruction", "execution", "within",
                                               "classes", "target",       "that",        "base",      "derived",
                                               "result",  "args",         "cflow"};
// Words that get a plain token node and no handler of their own. A kind added here must not be one
// that the switch in CFuncBodyParser::ProcessToken takes first.
constexpr KindSet kStatementWords = {TOK_BREAK,   TOK_CASE, TOK_CATCH,  TOK_CONST_CAST, TOK_CONTINUE,
                                     TOK_DEFAULT, TOK_DO,   TOK_SWITCH, TOK_TRY,        TOK_WHILE};

} // namespace

bool CGlobalScopeParser::ProcessToken()
{
    if (CNonLocalScopeParser::ProcessToken())
        return true;
    if (m_State.GetActKind() != TOK_IMPORT)
        return false;
    OnImport();
    return true;
}

void CGlobalScopeParser::OnImport()
{
    m_State.SkipUntil(TOK_SEMI_COLON, false);
}

bool CClassBodyParser::ProcessToken()
{
    if (CNonLocalScopeParser::ProcessToken())
        return true;
    if (m_State.GetActKind() != TOK_SUPER)
        return false;
    AddKeywordNode();
    return true;
}

bool CAspectParser::ProcessToken()
{
    if (CClassBodyParser::ProcessToken())
        return true;

    switch (m_State.GetActKind()) {
    case TOK_ADVICE: OnAdvice(); return true;
    case TOK_POINTCUT: OnPointcut(); return true;
    default: return false;
    }
}

bool CAspectParser::IsActTokenPointcutType() const
{
    return IsOneOf(m_State.GetActToken(), kPointcutTypes);
}

void CAspectParser::OnAdvice()
{
    OnModifier();
    m_State.GetClassState().SetInAdvice();
}

void CAspectParser::OnPointcut()
{
    OnModifier();
    m_State.GetClassState().SetInPointcut();
}

void CAspectParser::OnTokAssign()
{
    // What follows a pointcut's "=" is passed over as far as the ";". Inside round brackets an "="
    // does not begin the pointcut's expression, so the base class handles it.
    if (m_State.GetClassState().InPointcut() && !m_State.InRound())
        m_State.SkipUntil(TOK_SEMI_COLON, false);
    else
        CClassBodyParser::OnTokAssign();
}

bool CFuncBodyParser::ProcessToken()
{
    if (CClassHeadParser::ProcessToken())
        return true;

    const int kind = m_State.GetActKind();
    switch (kind) {
    case TOK_RETURN: OnReturn(); return true;
    case TOK_IF: OnIf(); return true;
    case TOK_ELSE: OnElse(); return true;
    case TOK_FOR: OnFor(); return true;
    case TOK_ASM:
    case TOK_SUPER: AddKeywordNode(); return true;
    default: break;
    }
    if (!IsOneOf(kind, kStatementWords))
        return false;
    AddTokenNode();
    return true;
}
