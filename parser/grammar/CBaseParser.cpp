/*
 * Handles the tokens that shape blocks and statements. ProcessToken offers each token to
 * CRoundBlockParser first and returns false for one that neither takes. The handlers reach the
 * statement, the blocks and the scopes through m_State. Both an opening curly brace and a
 * semicolon end by resetting the statement.
 */
#include "parser/grammar/CBaseParser.h"

#include "parser/grammar/CParserState.h"

using namespace Tavik;

bool CBaseParser::ProcessToken()
{
    if (CRoundBlockParser::ProcessToken())
        return true;

    switch (m_State.GetActKind()) {
    case TOK_OPEN_CURLY: OpenCurly(); return true;
    case TOK_CLOSE_CURLY: CloseCurly(); return true;
    case TOK_SEMI_COLON: OnTokSemiColon(); return true;
    case TOK_TEMPLATE: OnTokTemplate(); return true;
    case TOK_TYPEDEF: OnTokTypedef(); return true;
    case TOK_REGISTER: AddKeywordNode(); return true;
    case TOK_FRIEND:
        m_State.GetStatement().isFriend = true;
        AddTokenNode();
        return true;
    default: return false;
    }
}

void CBaseParser::OpenCurly()
{
    // Taken before AddBlock, as OnNewBlock needs the enclosing block and not the new one.
    NodeBlock& outer = m_State.GetActBlock();
    auto& block = m_State.Make<NodeBlock>();
    block.SetIdNode(m_State.CreateIDNode());
    m_State.AddBlock(block);
    OnNewBlock(block, outer);
    m_State.CloseNotCurlyBraces();
    m_State.ResetActStatement();
}

void CBaseParser::CloseCurly()
{
    m_State.CloseCurly();
}

void CBaseParser::OnTokSemiColon()
{
    m_State.CloseNotCurlyBraces();
    CreateVarDeclaration();
    m_State.ResetActStatement();
}

void CBaseParser::OnNewBlock(NodeBlock& block, NodeBlock& outer)
{
    NodeKeyword* keyword = m_State.GetLastKeyword();
    const int keywordKind = keyword ? keyword->GetTokenType() : TOK_NONE;
    // The check for an ID makes the cast to NodeID valid; a namespace without such a name becomes
    // an ordinary child of the outer block.
    if (keywordKind == TOK_NAMESPACE && IsKind(block.GetIdNode(), NodeTypes::ID))
        AddNamespace(static_cast<NodeID&>(*block.GetIdNode()), block, outer);
    else if (keywordKind == TOK_ASM)
        m_State.EnterScope<AsmScope>(*keyword);
    else
        outer.AddChild(&block);
}

void CBaseParser::OnTokTemplate()
{
    if (m_State.IsNameContinued()) // `T::template Rebind<U>`
        return;
    // In "template class Box<int>;" the next token is "class", so the rest is skipped up to the
    // semicolon.
    if (IsKind(NextInBranch(m_State.GetActToken()), TOK_LESS))
        m_State.OnTemplateDef();
    else // an explicit instantiation declares nothing new
        m_State.SkipUntil(TOK_SEMI_COLON, false);
}

void CBaseParser::OnTokTypedef()
{
    m_State.GetStatement().isTypedef = true;
    AddTokenNode();
}

void CBaseParser::AddNamespace(NodeID& name, NodeBlock& block, NodeBlock& outer)
{
    auto& space = m_State.Make<NodeNSDef>(m_State.Make<NodeNSDecl>(name), block);
    m_State.AddNS(space);
    // The block already hangs under the namespace node, so the outer block gets that node instead.
    outer.AddChild(&space);
    m_State.EnterScope<NSScope>(space);
}
