#include "parser/grammar/CRoundBlockParser.h"

#include "parser/grammar/CParserState.h"
#include "parser/grammar/Words.h"

using namespace Tavik;

namespace {

constexpr KindSet kOperators = {
    TOK_ADD_EQ, TOK_AND,   TOK_AND_AND,    TOK_AND_EQ, TOK_AT,        TOK_DECR,   TOK_DIV,       TOK_DIV_EQ,
    TOK_EQUAL,  TOK_INCR,  TOK_GREATER_EQ, TOK_OR_EQ,  TOK_LESS_EQ,   TOK_LSHIFT, TOK_LSHIFT_EQ, TOK_MINUS,
    TOK_MOD,    TOK_STAR,  TOK_MOD_EQ,     TOK_MUL_EQ, TOK_NOT_EQ,    TOK_NOT,    TOK_OR,        TOK_OR_OR,
    TOK_PLUS,   TOK_TILDE, TOK_QUESTION,   TOK_RSHIFT, TOK_RSHIFT_EQ, TOK_SUB_EQ, TOK_XOR_EQ,
};
constexpr KindSet kValues = {TOK_BOOL_VAL, TOK_CHAR_VAL, TOK_FLOAT_VAL, TOK_INT_VAL, TOK_STRING_VAL, TOK_ZERO_VAL};
constexpr KindSet kModifiers = {TOK_CONST,    TOK_EXTERN,   TOK_MUTABLE, TOK_STATIC,
                                TOK_VOLATILE, TOK_OVERRIDE, TOK_RESTRICT};
constexpr KindSet kPlainWords = {TOK_DELETE, TOK_GOTO,     TOK_NEW,   TOK_SIZEOF,  TOK_STATIC_CAST, TOK_THIS,
                                 TOK_THROW,  TOK_TYPENAME, TOK_CDECL, TOK_STDCALL, TOK_FASTCALL};

/// The "(" after an operator's name, which may begin with brackets of its own: `()`, `decltype(x)`.
const Token* FindOperatorParameters(Token* first)
{
    Token* start = IsTypeOfWord(first) ? NextInBranch(first) : first;
    if (IsKind(start, TOK_OPEN_ROUND, TOK_LESS))
        start = NextInBranch(start->is(TOK_LESS) ? start : EndOfGroup(start));
    return FindAtSameLevel(start, [](const Token* token) { return IsKind(token, TOK_OPEN_ROUND, TOK_OPEN_CURLY); });
}

} // namespace

void CParserBase::AddNode(Node& node)
{
    m_State.AddNode(node);
}

void CParserBase::AddKeyword(NodeKeyword& keyword)
{
    m_State.AddKeyword(keyword);
}

void CParserBase::AddTokenNode()
{
    AddNode(m_State.Make<NodeToken>(m_State.GetActToken()));
}

void CParserBase::AddKeywordNode()
{
    AddKeyword(m_State.Make<NodeKeyword>(m_State.GetActToken()));
}

bool CRoundBlockParser::ProcessToken()
{
    if (SkipAttribute())
        return true;

    const int kind = m_State.GetActKind();
    switch (kind) {
    case TOK_ID: OnTokID(); return true;
    case TOK_ASSIGN: OnTokAssign(); return true;
    case TOK_COLON: OnTokColon(); return true;
    case TOK_COMMA: OnTokComma(); return true;
    case TOK_LESS: OnTokLess(); return true;
    case TOK_GREATER: OnTokGreater(); return true;
    case TOK_OPEN_ROUND: OnTokOpenRound(); return true;
    case TOK_CLOSE_ROUND: OnTokCloseRound(); return true;
    case TOK_OPEN_SQUARE: OnTokOpenSquare(); return true;
    case TOK_CLOSE_SQUARE: OnTokCloseSquare(); return true;
    case TOK_OPERATOR: OnTokOperator(); return true;
    case TOK_TYPEOF: OnTypeOf(); return true;
    case TOK_USING: OnUsing(); return true;
    case TOK_XOR: OnTokRoof(); return true;
    case TOK_ARROW:
    case TOK_COLON_COLON:
    case TOK_DOT: m_State.OnNameSeparator(); return true;
    case TOK_ELLIPSIS:
        m_State.NameIsType();
        AddTokenNode();
        return true;
    case TOK_AUTO: // holds the place of a type, but which one stays unknown: the user is told
        OnType();
        return false;
    default: break;
    }

    if (IsSimpleType(kind))
        OnType();
    else if (IsOneOf(kind, kModifiers))
        OnModifier();
    else if (IsOneOf(kind, kOperators))
        OnOperator();
    else if (IsOneOf(kind, kValues))
        OnValue();
    else if (IsOneOf(kind, kPlainWords))
        AddTokenNode();
    else
        return false;
    return true;
}

bool CRoundBlockParser::SkipAttribute()
{
    Token* token = m_State.GetActToken();
    Token* last = EndOfAttribute(token);
    if (!last && token->is(TOK_OPEN_SQUARE) && m_State.IsJavaLike() && token == m_State.GetDeclaration().typeFirst)
        last = MatchingBracket(token);
    if (!last)
        return false;
    m_State.SkipThrough(*last);
    m_State.EndPrefix();
    return true;
}

void CRoundBlockParser::OnTokID()
{
    const Token* token = m_State.GetActToken();
    if (IsSpecifierWord(*token, m_State.GetLanguage()))
        OnModifier();
    else if (IsTypeOfWord(token))
        OnTypeOf();
    else
        m_State.OnTokID();
}

void CRoundBlockParser::OnType()
{
    m_State.NameIsType();
    m_State.CreateType(nullptr);
}

void CRoundBlockParser::OnTypeOf()
{
    OnType();
    const Token* open = NextInBranch(m_State.GetActToken());
    if (Token* close = IsKind(open, TOK_OPEN_ROUND) ? MatchingBracket(open) : nullptr)
        m_State.SkipThrough(*close);
}

void CRoundBlockParser::OnModifier()
{
    Token* token = m_State.GetActToken();
    Token* linkage = token->is(TOK_EXTERN) ? NextInBranch(token) : nullptr;
    if (!IsKind(linkage, TOK_STRING_VAL)) {
        m_State.AddModifier(m_State.Make<NodeModifier>(token));
        return;
    }
    m_State.SkipThrough(*linkage);
    m_State.EndPrefix();
    m_State.GetStatement().body = NextInBranch(linkage); // counts only if it is the "{" of `extern "C" {`
}

void CRoundBlockParser::OnOperator()
{
    m_State.AddOperator(m_State.Make<NodeOperator>(m_State.GetActToken()));
}

void CRoundBlockParser::OnValue()
{
    AddNode(m_State.Make<NodeValue>(m_State.GetActToken()));
}

void CRoundBlockParser::OnUsing()
{
    AddNode(m_State.Make<NodeUsing>(m_State.GetActToken()));
    if (m_State.GetActScope().HasMembers()) // declares neither a function nor a variable
        m_State.SkipUntil(TOK_SEMI_COLON, false);
}

void CRoundBlockParser::OnTokLess()
{
    const bool inHeader = m_State.TemplateDef() != nullptr;
    const bool followsName = m_State.GetLastID() != nullptr;
    const bool opensList = inHeader || (m_State.GetActScope().HasMembers() && (followsName || m_State.IsJavaLike()));
    Token* open = m_State.GetActToken();
    Token* close = opensList ? MatchingAngle(open) : nullptr;
    if (!close) {
        // A "<" there, be it a comparison or a list of template arguments, stands in a declaration that the file
        // cuts short.
        if (followsName && !inHeader && !m_State.InRound() && m_State.RunsToTheEndOfTheFile(*open))
            m_State.OnEndOfFile("a template argument list");
        else if (!inHeader)
            OnOperator();
        return;
    }

    m_State.SkipThrough(*close);
    if (inHeader) {
        if (Token* last = EndOfConstraints(NextInBranch(close)))
            m_State.SkipThrough(*last);
        m_State.CloseTemplateDef();
    } else if (m_State.IsJavaLike() && (!followsName || IsKind(NextInBranch(close), TOK_OPEN_ROUND))) {
        m_State.GetStatement().isTemplate = true; // `<T> void f()`, `void F<T>()`
        m_State.GetStatement().typeParams = open;
        m_State.EndPrefix();
    }
}

void CRoundBlockParser::OnTokGreater()
{
    if (m_State.TemplateDef())
        m_State.CloseTemplateDef();
    else
        OnOperator();
}

void CRoundBlockParser::OnTokOpenRound()
{
    m_State.OpenRound();
}

void CRoundBlockParser::OnTokCloseRound()
{
    if (m_State.InRound())
        CreateVarDeclaration();
    m_State.CloseRound();
}

void CRoundBlockParser::OnTokOpenSquare()
{
    m_State.OpenSquare();
}

void CRoundBlockParser::OnTokCloseSquare()
{
    m_State.CloseSquare();
}

void CRoundBlockParser::OnTokComma()
{
    if (!CreateVarDeclaration())
        AddTokenNode();
    if (m_State.InRound())
        m_State.GetDeclaration() = {};
    else if (m_State.GetDeclaration().type)
        m_State.BeginNextName();
}

void CRoundBlockParser::OnTokAssign()
{
    if (CreateVarDeclaration())
        m_State.GetDeclaration().name.assign = m_State.GetActToken();
    else
        OnOperator();
}

/// Takes all tokens up to the "(" of the parameters into the name.
void CRoundBlockParser::OnTokOperator()
{
    m_State.OnTokOperator();
    Token* first = NextInBranch(m_State.GetActToken());
    const Token* parameters = FindOperatorParameters(first);
    for (Token* token = first; token && token != parameters; token = NextInBranch(token)) {
        m_State.SkipThrough(*token);
        m_State.OnOperatorName();
    }
}

void CRoundBlockParser::OnTokRoof()
{
    if (!m_State.InAsm()) {
        OnOperator();
        return;
    }
    m_State.GetActToken()->text("xor");
    AddTokenNode();
}

bool CRoundBlockParser::CreateVarDeclaration()
{
    if (!m_State.GetDeclaration().varDecl)
        m_State.CreateVarDecl();
    if (!m_State.GetDeclaration().varDecl)
        return false;

    m_State.CompleteVariable();
    const int kind = m_State.GetActKind();
    if (kind == TOK_SEMI_COLON || kind == TOK_CLOSE_ROUND || (kind == TOK_COMMA && m_State.InRound()))
        m_State.CloseVarDecl();
    return true;
}
