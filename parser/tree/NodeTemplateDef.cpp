#include "parser/tree/NodeTemplateDef.h"

#include "parser/tree/Tokens.h"

using namespace Tavik;

Str NodeTemplateDef::GetParamNames() const
{
    Token* open = NextSignificant(GetFirstToken());
    const Token* close = MatchingAngle(open);
    Str names;
    const Token* name = nullptr;
    bool inDefault = false;
    for (Token* token = NextSignificant(open); token && token != close; token = NextSignificant(EndOfGroup(token))) {
        if (token->is(TOK_COMMA)) {
            names << (name ? name->view() : "?") << ", ";
            name = nullptr;
            inDefault = false;
        } else if (HasText(token, "=")) {
            inDefault = true;
        } else if (!inDefault && token->is_identifier()) {
            name = token;
        }
    }
    return names << (name ? name->view() : "?");
}
