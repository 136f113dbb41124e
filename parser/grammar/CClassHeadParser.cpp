#include "parser/grammar/CClassHeadParser.h"

#include "parser/grammar/CParserState.h"
#include "parser/grammar/Words.h"

using namespace Tavik;

namespace {

constexpr KindSet kStructureKeywords = {TOK_CLASS, TOK_ENUM,   TOK_NAMESPACE, TOK_STRUCT,
                                        TOK_UNION, TOK_ASPECT, TOK_INTERFACE};
constexpr KindSet kAccessWords = {TOK_PRIVATE, TOK_PROTECTED, TOK_PUBLIC, TOK_MIXIN};

} // namespace

bool CClassHeadParser::ProcessToken()
{
    if (CBaseParser::ProcessToken())
        return true;

    const int kind = m_State.GetActKind();
    if (IsOneOf(kind, kStructureKeywords))
        OnStructureKeyword();
    else if (IsOneOf(kind, kAccessWords))
        OnClassAccessModifier();
    else if (kind == TOK_REFINES)
        AddKeywordNode();
    else
        return kind == TOK_EXTENDS || kind == TOK_IMPLEMENTS;
    return true;
}

void CClassHeadParser::OnStructureKeyword()
{
    AddStructureKeyword();
    if (m_State.InRound())
        return;

    const StructureHead head = ReadStructureHead(*m_State.GetActToken(), m_State.GetLanguage());
    if (head.isCutOff) {
        m_State.OnEndOfFile("a class head");
    } else if (head.body) {
        m_State.GetStatement().head = head;
        if (head.name)
            m_State.SkipTo(head.name.first);
        else
            OnUnnamedHead();
    } else if (head.stop) {
        m_State.SkipTo(head.stop);
    }
}

void CClassHeadParser::AddStructureKeyword()
{
    NodeKeyword* last = m_State.GetLastKeyword();
    NodeKeyword* refines = last && last->GetTokenType() == TOK_REFINES ? last : nullptr;
    auto& keyword = m_State.Make<NodeKeyword>(m_State.GetActToken(), refines);
    if (Node* before = m_State.GetLastNode(refines ? 2 : 1); IsKind(before, NodeTypes::ClassModifier))
        keyword.SetAccessType(static_cast<NodeClassModifier*>(before));
    m_State.NameIsType();
    AddKeyword(keyword);
}

/// What an unnamed namespace, or a struct or union that declares no name, holds belongs to the scope around it.
void CClassHeadParser::OnUnnamedHead()
{
    Statement& statement = m_State.GetStatement();
    const int kind = m_State.GetActKind();
    const auto declaresNoName = [&] {
        return IsKind(NextInBranch(MatchingBracket(statement.head.body)), TOK_SEMI_COLON);
    };
    if (kind == TOK_NAMESPACE || (kind != TOK_ENUM && declaresNoName()))
        statement.body = statement.head.body;
    else
        OnType();
    m_State.SkipTo(statement.head.body);
}

bool CClassHeadParser::IsLastNodeKeyword() const
{
    return IsKind(m_State.GetLastNode(), NodeTypes::Keyword);
}

bool CClassHeadParser::IsAtHeadName() const
{
    return m_State.GetActToken() == m_State.GetStatement().head.name.first && IsLastNodeKeyword();
}

void CClassHeadParser::OnTokID()
{
    if (IsAtHeadName())
        OnHeadName();
    else
        CBaseParser::OnTokID();
}

void CClassHeadParser::OnHeadName()
{
    Statement& statement = m_State.GetStatement();
    const StructureHead& head = statement.head;
    const NodeKeyword& keyword = *m_State.GetLastKeyword();
    m_State.TakeName(head.name, m_State.GetLastSignificant());

    if (keyword.IsClassSimilar()) {
        m_State.GetClassState().SetPendingClassName(m_State.CreateIDNode());
        statement.body = head.body;
    } else if (keyword.GetTokenType() == TOK_NAMESPACE) {
        statement.body = head.body;
    } else {
        m_State.NameIsType();
    }
    m_State.SkipTo(keyword.IsClassSimilar() && head.colon ? head.colon : head.body);
}

void CClassHeadParser::OnClassAccessModifier()
{
    m_State.GetClassState().OnAccessModifier(static_cast<CTokens>(m_State.GetActKind()));
    AddNode(m_State.Make<NodeClassModifier>(m_State.GetActToken()));
    m_State.EndPrefix();
}

void CClassHeadParser::OnTokColon()
{
    NodeID* name = m_State.GetClassState().GetPendingClassName();
    if (!name)
        return;
    AddClass(*name);
    m_State.SkipThrough(*m_State.GetStatement().body);
    OpenCurly();
}

void CClassHeadParser::OnNewBlock(NodeBlock& block, NodeBlock& outer)
{
    CClassParserState& classState = m_State.GetClassState();
    NodeID* name = classState.GetPendingClassName();
    if (!name) {
        CBaseParser::OnNewBlock(block, outer);
        return;
    }

    NodeClassDef& classDef = classState.GetClassWithoutBody() ? *classState.GetClassWithoutBody() : *AddClass(*name);
    classState.ResetClassWithoutBody();
    classDef.SetBody(block);
    outer.AddChild(&classDef);
    if (classDef.IsAspect())
        m_State.EnterScope<AspectScope>(classDef);
    else
        m_State.EnterScope<ClassScope>(classDef);
}

NodeClassDef* CClassHeadParser::AddClass(NodeID& name)
{
    NodeKeyword& keyword = *m_State.GetLastKeyword();
    ParsePool& pool = m_State.GetPool();
    NodeClassDef& classDef = keyword.IsRefinement()
                                 ? pool.Make<NodeRefinementDef>(pool.Make<NodeRefinementDecl>(pool, name))
                                 : pool.Make<NodeClassDef>(pool.Make<NodeClassDecl>(pool, name));
    classDef.Decl()->SetKeyword(keyword);
    m_State.AddClass(classDef);
    classDef.Decl()->SetFirstToken(GetHeadStart(keyword));
    if (NodeBaseClassDecl* bases = ParseBaseClassDecl(classDef.Decl()->GetDefaultAccess()))
        classDef.SetBaseClassDecl(*bases);
    return &classDef;
}

/// In C++, other words before the keyword (`typedef`, `static`, a macro) are not the class's.
Token* CClassHeadParser::GetHeadStart(const NodeKeyword& keyword) const
{
    Token* first = m_State.GetDeclaration().first;
    if (m_State.IsJavaLike() || IsKind(first, TOK_REFINES) || IsOneOf(first->type(), kAccessWords))
        return first;
    const NodeTemplateDef* header = m_State.GetClassState().GetClassWithoutBody()->Decl()->GetTemplDef();
    return header ? header->GetFirstToken() : keyword.GetFirstToken();
}

NodeBaseClassDecl* CClassHeadParser::ParseBaseClassDecl(AccessTypes defaultAccess)
{
    if (m_State.GetActKind() != TOK_COLON)
        return nullptr;

    auto& bases = m_State.Make<NodeBaseClassDecl>(m_State.GetPool());
    CTokens accessKind = ConvertAccessTypeToCToken(defaultAccess);
    Token* first = nullptr;
    NodeBaseClass* base = nullptr;
    while (m_State.Next() && m_State.GetActToken() != m_State.GetStatement().body) {
        Token* token = m_State.GetActToken();
        const int kind = m_State.GetActKind();
        if (m_State.IsJavaLike() && HasText(token, "where"))
            break;
        if (kind == TOK_COMMA) {
            accessKind = ConvertAccessTypeToCToken(defaultAccess);
            first = nullptr;
            base = nullptr;
            continue;
        }
        first = first ? first : token;
        if (IsOneOf(kind, kAccessWords)) {
            accessKind = static_cast<CTokens>(kind);
        } else if (!base && ReadName(token)) {
            base = ParseBaseClass(bases, accessKind, first);
        } else if (Token* last = EndOfGroup(token)) { // `virtual`, "...", the brackets of `decltype` or a macro
            m_State.SkipThrough(*last);
            if (base)
                base->SetLastToken(last);
        }
    }
    return bases.GetChildCount() > 0 ? &bases : nullptr;
}

NodeBaseClass* CClassHeadParser::ParseBaseClass(NodeBaseClassDecl& bases, CTokens accessKind, Token* first)
{
    const WrittenName name = ReadName(m_State.GetActToken());
    m_State.TakeName(name, m_State.GetLastSignificant());
    NodeBaseClass* base = bases.AddBaseClass(accessKind, first, *m_State.CreateIDNode());
    if (name.end != name.last)
        ParseBaseTemplDecl(*base, *name.end);
    return base;
}

void CClassHeadParser::ParseBaseTemplDecl(NodeBaseClass& base, Token& close)
{
    NodeTempleInstanceDef& arguments = m_State.CreateTemplInstDef(*base.GetID());
    for (Token* token = NextInBranch(m_State.GetActToken()); token && token != &close; token = NextInBranch(token)) {
        if (IsName(token)) {
            m_State.TakeName({token, token, token}, nullptr);
            arguments.AddTemplateArgument(*m_State.CreateIDNode());
        } else if (IsSimpleType(token->type())) {
            arguments.AddTemplateArgument(m_State.Make<NodeType>(*token, Modifiers()));
        }
    }
    m_State.SkipThrough(close);
    arguments.SetLastToken(&close);
    base.SetTemplDef(arguments);
    base.SetLastToken(&close);
}
