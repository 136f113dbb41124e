/*
 * Reads the parameters of a template header or a generic method from the token list, and spells
 * headers so that they can be compared. ReadParamsFrom does the reading: both public readers pass
 * it the token where the "<" is expected, and GetParamNames builds on the result. GetSpelling and
 * HasDefault walk the tokens themselves. The walks step over bracket groups with EndOfGroup, so a
 * comma or "=" inside a group is not taken for one of the list.
 */
#include "parser/tree/NodeTemplateDef.h"

#include "parser/tree/Tokens.h"

#include <utility>
#include <vector>

using namespace Tavik;

namespace {

std::vector<TemplateParam> ReadParamsFrom(Token* open)
{
    Token* close = IsKind(open, TOK_LESS) ? MatchingAngle(open) : nullptr;
    std::vector<TemplateParam> params;
    if (!close || NextSignificant(open) == close)
        return params;
    // A name is the last word before the default, behind the kind or type that it follows: `Foo` alone or
    // `std::enable_if_t<...>` is a type without a name.
    TemplateParam param{NextSignificant(open), nullptr, false};
    const Token* last = nullptr;
    const Token* beforeLast = nullptr;
    bool inDefault = false;
    // For `class T, int N = 2` the comma pushes T and the closing ">" pushes N, since the "=" has
    // stopped the record of words before `2`. An unmatched bracket makes EndOfGroup null, which
    // ends the loop and drops the parameter being read.
    for (Token* token = param.first; token;) {
        const bool ends = token == close || IsKind(token, TOK_COMMA);
        if (ends) {
            if (last && last->is_identifier() && beforeLast && !IsKind(beforeLast, TOK_COLON_COLON))
                param.name = last;
            params.push_back(param);
            if (token == close)
                break;
            param = {NextSignificant(token), nullptr, false};
            last = beforeLast = nullptr;
            inDefault = false;
        } else if (IsKind(token, TOK_ASSIGN)) {
            inDefault = true;
        } else if (!inDefault) {
            param.isPack = param.isPack || IsKind(token, TOK_ELLIPSIS);
            // Of a group only its opening token gets here, so `Foo<T>` leaves "<" as the last
            // token and yields no name.
            beforeLast = std::exchange(last, token);
        }
        Token* end = EndOfGroup(token);
        token = end == close ? close : NextSignificant(end); // a ">>" may close an argument list and the header
    }
    return params;
}

} // namespace

std::vector<TemplateParam> ReadTemplateParams(const Token& keyword)
{
    return ReadParamsFrom(NextSignificant(&keyword));
}

std::vector<TemplateParam> ReadTypeParams(Token& open)
{
    std::vector<TemplateParam> params = ReadParamsFrom(&open);
    // The shared reader looks for a name at the end of a parameter, which finds none in `T extends
    // Comparable<T>`.
    for (TemplateParam& param : params)
        param.name = param.first->is_identifier() ? param.first : nullptr;
    return params;
}

Str NodeTemplateDef::GetParamNames() const
{
    Str names;
    for (const TemplateParam& param : ReadTemplateParams(*GetFirstToken()))
        names << (names.IsEmpty() ? "" : ", ") << (param.name ? param.name->view() : "?");
    return names.IsEmpty() ? Str("?") : names;
}

Str NodeTemplateDef::GetSpelling(bool withDefaults) const
{
    // Each default runs from its "=" to the comma or the ">" that ends its parameter.
    std::vector<std::pair<const Token*, const Token*>> defaults;
    Token* open = NextSignificant(GetFirstToken());
    Token* close = IsKind(open, TOK_LESS) ? MatchingAngle(open) : nullptr;
    // A default is first taken to run to the closing ">", and only the first comma behind its "="
    // shortens it. In `class T = int, class U, class V` the second comma finds the end already
    // moved.
    for (Token* token = close && !withDefaults ? NextSignificant(open) : nullptr; token && token != close;) {
        if (IsKind(token, TOK_ASSIGN))
            defaults.emplace_back(token, close);
        else if (IsKind(token, TOK_COMMA) && !defaults.empty() && defaults.back().second == close)
            defaults.back().second = token;
        Token* end = EndOfGroup(token);
        token = end == close ? close : NextSignificant(end);
    }
    auto next = defaults.begin();
    bool inDefault = false;
    // CodeOf passes the tokens in order, so one step through the ranges is enough. The token that
    // ends a default is itself spelt: without defaults, `template <typename T = int>` gives
    // `template<classT>`.
    return Unspaced(CodeOf(GetTokens(), [&](const Token& token) {
        if (inDefault && &token == next->second) {
            inDefault = false;
            ++next;
        }
        if (!inDefault && next != defaults.end() && &token == next->first)
            inDefault = true;
        if (inDefault)
            return std::string_view();
        return token.is(TOK_TYPENAME) ? std::string_view("class") : token.view();
    }));
}

bool NodeTemplateDef::HasDefault() const
{
    const Token* open = NextSignificant(GetFirstToken());
    for (Token* token = NextSignificant(open); token && token != GetLastToken();
         token = NextSignificant(EndOfGroup(token)))
        if (token->is(TOK_ASSIGN))
            return true;
    return false;
}
