#include "parser/tree/NodeFuncParams.h"

#include "parser/tree/Tokens.h"

using Tavik::Token;

NodeFuncParams::NodeFuncParams(ParsePool& pool, NodeRoundBrace& brace) : Node(NodeTypes::FuncParams)
{
    AddChild(&brace);
    InitParamListInfo(pool);
}

void NodeFuncParams::InitParamListInfo(ParsePool& pool)
{
    for (int i = 0; i < GetCount(); ++i) {
        const Token* name = GetParam(i).name;
        m_Info.AddChild(pool.Make<LocalVarInfo>(*(name ? Name::GetName(name->view()) : Info::NoName()),
                                                *GetVarDecl(i).GetType()->GetInfo()));
    }
}

int NodeFuncParams::Find(std::string_view name) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (HasText(GetParam(i).name, name))
            return i;
    return -1;
}

void NodeFuncParams::SetParamName(int index, const char* name)
{
    Declarator& param = GetVarDecl(index).GetDeclarator();
    if (!param.name) {
        Token* blank = param.type.last->AddTokenAfter(Token::Space());
        param.name = blank->AddTokenAfter("", Tavik::TOK_ID, Token::identifier_id);
        if (param.tokens.last == param.type.last)
            param.tokens.last = param.name;
    }
    param.name->text(name);
    m_Info.GetParam(index).SetName(*Name::GetName(name));
}

void NodeFuncParams::SetDefaultValue(int index, const char* value)
{
    Declarator& param = GetVarDecl(index).GetDeclarator();
    param.tokens.last = InsertAfter(*InsertAfter(*param.tokens.last, " = "), value);
    param.value = {param.tokens.last, param.tokens.last};
}

void NodeFuncParams::DeleteDefaultValue(int index)
{
    Declarator& param = GetVarDecl(index).GetDeclarator();
    if (!param.value)
        return;
    Token* end = param.suffix ? param.suffix.last : param.name ? param.name : param.type.last;
    RemoveTokens({end->next(), param.value.last});
    param.tokens.last = end;
    param.value = {};
}

void NodeFuncParams::MakeLvalueReference(int index)
{
    Declarator& param = GetVarDecl(index).GetDeclarator();
    auto* mark = new Token(Tavik::TOK_AND, Token::cpp_id);
    if (IsKind(param.type.last, Tavik::TOK_ELLIPSIS)) {
        param.type.last->AddTokenBefore(mark);
        return;
    }
    param.type.last->AddTokenAfter(mark);
    if (param.tokens.last == param.type.last)
        param.tokens.last = mark;
    param.type.last = mark;
}

Str NodeFuncParams::AsString() const
{
    Str text = "(";
    for (int i = 0; i < GetCount(); ++i) {
        const Declarator& param = GetParam(i);
        text << (i > 0 ? "," : "") << CodeOf(param.type);
        if (param.name)
            text << ' ' << param.name->view();
        text << CodeOf(param.suffix);
    }
    return text << ')';
}

Str NodeFuncParams::GetParamNames(const Str& separator) const
{
    Str names;
    for (int i = 0; i < GetCount(); ++i) {
        if (i > 0)
            names << separator;
        if (const Token* name = GetParam(i).name)
            names << name->view();
    }
    return names;
}
