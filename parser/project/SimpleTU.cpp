#include "parser/project/SimpleTU.h"

#include "scanner/Token.h"

void SimpleTU::SetFirstToken(Tavik::Token* first)
{
    m_pFirstToken = first->AddTokenBefore("", Tavik::TOK_WHITESPACE, Tavik::Token::white_id);
}
