// What the state gathers while a statement is read: names, types and variables.

#include "parser/grammar/CParserState.h"

#include "parser/grammar/Words.h"

#include <algorithm>
#include <cstdint>

using Tavik::Token;

namespace {

/// One spelling for each operator, however it is spaced: "operator ()", "operator const char*". Within its class
/// `owner`, `operator Room::Kind` of class Room converts to the type of `operator Kind`, and is named so.
Name* OperatorName(const std::vector<Token*>& tokens, size_t start, const Name* owner)
{
    Str text = "operator ";
    const Token* before = nullptr;
    for (size_t i = start + 1; i < tokens.size(); ++i) {
        // In class Room the tokens of `operator Room::Kind` give "operator Kind". In `operator
        // Other::Room::Kind` the word Room follows a "::", so it need not be the owner and is
        // kept.
        if (owner && i + 1 < tokens.size() && tokens[i]->view() == owner->GetText() &&
            tokens[i + 1]->is(Tavik::TOK_COLON_COLON) && !IsKind(before, Tavik::TOK_COLON_COLON)) {
            ++i;
            continue;
        }
        // A space goes between two words and nowhere else: `const`, `char`, `*` give "operator
        // const char*", and `(`, `)` give "operator ()".
        text << (before && IsWord(before) && IsWord(tokens[i]) ? " " : "") << tokens[i]->view();
        before = tokens[i];
    }
    return Name::GetName(text.View());
}

/// The tokens after one, up to and including another; empty when they are the same.
TokenRange RangeAfter(const Token* before, Token* last)
{
    return before && before != last ? TokenRange{NextInBranch(before), last} : TokenRange();
}

} // namespace

void CParserState::OnIdToken()
{
    // A word that does not follow a "::" starts a new name, so the one pending before it is
    // complete and names the type: in `Foo bar`, Foo becomes the type and bar is pending.
    // NameIsType comes first because it still needs the old m_pNameFirst.
    if (!m_bNameContinued) {
        NameIsType();
        m_pNameFirst = m_pToken;
        m_pBeforeName = m_pLastSignificant;
    }
    m_bNameContinued = false;
    m_PendingName.push_back(m_pToken);
}

void CParserState::OnNameSeparator()
{
    // A leading "::" is part of the name. GetQualNames finds it as the first token and then leaves
    // out the enclosing names.
    if (m_PendingName.empty()) {
        m_pNameFirst = m_pToken;
        m_pBeforeName = m_pLastSignificant;
    }
    m_bNameContinued = true;
}

void CParserState::TakeName(const WrittenName& name, Token* before)
{
    ResetID();
    m_pNameFirst = name.first;
    m_pBeforeName = before;
    for (Token* token = name.first; token && token != name.last; token = NextInBranch(EndOfGroup(token))) {
        if (IsName(token))
            m_PendingName.push_back(token);
    }
    m_PendingName.push_back(name.last);
    SkipThrough(*name.last);
}

void CParserState::ResetID()
{
    m_PendingName.clear();
    m_bNameContinued = false;
}

Name* CParserState::NameOf(const Token& token)
{
    const char* text = token.text().c_str();
    // Two texts with the same slot replace each other, which costs a new lookup but gives no wrong
    // name. With 8-byte pointers, address 4096 goes to slot 0 (512 % 64), 4104 to slot 1, and 4608
    // to slot 0 again.
    KnownName& known = m_KnownNames[reinterpret_cast<std::uintptr_t>(text) / sizeof(void*) % m_KnownNames.size()];
    if (known.text != text)
        known = {text, Name::GetName(token.view())};
    else
        Name::AllNames().CountRequest();
    return known.name;
}

void CParserState::GetQualNames(Array<Name*>& names)
{
    const auto isNamed = [](const OpenBlock& open) { return IsKind(open.block->GetIdNode(), NodeTypes::ID); };
    const auto innermost = std::find_if(m_Blocks.rbegin(), m_Blocks.rend(), isNamed);
    // The innermost named block is enough, as its qualified name already holds the outer ones:
    // inside class C of namespace N, f becomes N, C, f. A name must be pending, or m_pNameFirst
    // may be that of an earlier one.
    if (innermost != m_Blocks.rend() && !m_pNameFirst->is(Tavik::TOK_COLON_COLON))
        names.Append(static_cast<NodeID*>(innermost->block->GetIdNode())->GetQualName()->GetParts());

    for (size_t i = 0; i < m_PendingName.size(); ++i) {
        if (m_PendingName[i]->is(Tavik::TOK_OPERATOR) && i + 1 < m_PendingName.size()) {
            names.Add(OperatorName(m_PendingName, i, names.IsEmpty() ? nullptr : names[names.GetSize() - 1]));
            return;
        }
        names.Add(NameOf(*m_PendingName[i]));
    }
}

QualName* CParserState::GetQualName()
{
    m_NameParts.RemoveAll();
    GetQualNames(m_NameParts);
    return QualName::GetName(m_NameParts);
}

NodeID* CParserState::CreateIDNode()
{
    if (m_PendingName.empty())
        return nullptr;
    auto& name = Make<NodeID>(*GetQualName(), m_PendingModifiers, m_pNameFirst, m_PendingName.back());
    m_PendingModifiers.clear();
    ResetID();
    AddNode(name);
    return &name;
}

NodeID* CParserState::GetIdNode(const Token& token) const
{
    for (int distance = 1; Node* node = GetLastNode(distance); ++distance) {
        if (IsKind(node, NodeTypes::ID) && static_cast<NodeID*>(node)->GetLastToken() == &token)
            return static_cast<NodeID*>(node);
    }
    return nullptr;
}

void CParserState::AddKeyword(NodeKeyword& keyword)
{
    m_pLastKeyword = &keyword;
    AddNode(keyword);
}

void CParserState::AddModifier(NodeModifier& modifier)
{
    // In `Foo const x` the pending Foo becomes the type first and then takes the const. In `const
    // Foo x` there is no type yet, so the const waits for the name. Behind the declared name, as
    // in `int f() const`, or after a comma, the type is left alone.
    NameIsType();
    AddNode(modifier);
    if (!m_Declaration.type)
        m_PendingModifiers.push_back(&modifier);
    else if (!m_Declaration.name.before && !m_Declaration.name.followsComma)
        m_Declaration.type->AddModifiers({&modifier});
}

void CParserState::AddOperator(NodeOperator& node)
{
    const bool isMark = IsPointerMark(node.GetToken());
    if (isMark || !m_bNameContinued) // the "~" of `X::~X` is inside a name
        NameIsType();
    if (!isMark) {
        AddNode(node);
        return;
    }
    if (m_Declaration.type && !m_Declaration.name.followsComma) {
        m_Declaration.type->SetPointerType(node);
        // The shared part ends before the first mark: in `int *a, b` it is `int`, so b does not
        // become a pointer. Marks behind a comma do not get here; CompleteType takes them from the
        // tokens.
        if (!m_Declaration.sharedTypeLast)
            m_Declaration.sharedTypeLast = m_pLastSignificant;
    }
}

Node* CParserState::GetLastNode(int distance) const
{
    return distance >= 1 && distance <= static_cast<int>(m_Nodes.size()) ? m_Nodes[m_Nodes.size() - distance] : nullptr;
}

int CParserState::GetLastIDOrOperatorPos() const
{
    for (int distance = 1; const Node* node = GetLastNode(distance); ++distance) {
        if (IsKind(node, NodeTypes::ID))
            return distance;
    }
    return 0;
}

Node* CParserState::GetFromActStatement(NodeTypes kind) const
{
    const auto found =
        std::find_if(m_Nodes.begin(), m_Nodes.end(), [kind](const Node* node) { return IsKind(node, kind); });
    return found == m_Nodes.end() ? nullptr : *found;
}

void CParserState::ResetActStatement()
{
    ResetID();
    m_PendingModifiers.clear();
    m_Nodes.clear();
    m_MemberVars.clear();
    m_Statement = {};
    m_Declaration = {};
    m_pLastKeyword = nullptr;
    m_pInitDecl = nullptr;
    m_pOpenTemplate = nullptr;
    m_pClosedTemplate = nullptr;
    m_ClassState.ResetActStatement();
}

void CParserState::EndPrefix()
{
    // With typeFirst empty, Next sets it to the token after the prefix. Where a modifier, a name
    // or a type has been read, the type has begun and keeps its start.
    if (!m_Declaration.type && m_PendingName.empty() && m_PendingModifiers.empty())
        m_Declaration.typeFirst = nullptr;
}

NodeType* CParserState::CreateType(NodeID* name)
{
    NodeType*& type = m_Declaration.type;
    // Once the place of the declared name has been passed or a comma read, further words no longer
    // change the type.
    if (type && (m_Declaration.name.before || m_Declaration.name.followsComma))
        return type;

    m_Declaration.typeWord = name ? name->GetLastToken() : m_pToken;
    if (type && name) {
        type->AddWord(*name, *name->GetName());
    } else if (type) {
        type->AddWord(Make<NodeToken>(m_pToken), *NameOf(*m_pToken));
    } else {
        type = name ? &Make<NodeType>(*name) : &Make<NodeType>(*m_pToken, *NameOf(*m_pToken), m_PendingModifiers);
        m_PendingModifiers.clear();
        AddNode(*type);
    }
    return type;
}

void CParserState::NameIsType()
{
    if (NodeID* name = CreateIDNode())
        CreateType(name);
    m_bNameContinued = false;
}

void CParserState::PassName()
{
    Declaration::Name& name = m_Declaration.name;
    if (name.before)
        return;
    // With no type yet, the pending name is the type and the parameter is unnamed, as in `f(Foo)`.
    // A name of several parts is also taken as the type. In `f(Foo x)` Foo has become the type by
    // now, and x remains as the name.
    if (InRound() && (!m_Declaration.type || m_PendingName.size() > 1))
        NameIsType();
    name.before = m_PendingName.empty() ? m_pLastSignificant : m_pBeforeName;
    name.node = CreateIDNode();
}

NodeType* CParserState::CompleteType(TokenRange suffix)
{
    Declaration& declaration = m_Declaration;
    NodeType* type = declaration.type;
    if (!type)
        return nullptr;
    if (!declaration.sharedTypeLast)
        declaration.sharedTypeLast = declaration.name.before;

    TypeTokens tokens{{declaration.typeFirst, declaration.name.before}, {}, suffix};
    // In `int *a, **b` the second name gets the base `int` and the marks `**`. For a plain `, b`
    // the token before the name is the comma, so there are no marks. The new node leaves the type
    // of the first name unchanged.
    if (declaration.name.followsComma) {
        tokens.base.last = declaration.sharedTypeLast;
        if (!IsKind(declaration.name.before, Tavik::TOK_COMMA))
            tokens.marks = {declaration.name.first, declaration.name.before};
        type = &Make<NodeType>(*declaration.typeWord, type->GetModifiers());
    }
    type->SetTokens(tokens.base);
    // For `auto f() -> int` the node keeps the tokens of `auto`, set above, while its description
    // is made from `int`. Parameters are excluded, as they stand in round brackets.
    if (m_Statement.function && !InRound() && m_Statement.function->suffix.returnType)
        tokens = {m_Statement.function->suffix.returnType, {}, {}};
    m_TypeDescriber.Describe(*type, tokens, m_Language);
    return type;
}

void CParserState::CreateVarDecl()
{
    // Next makes the first token it delivers the start of a declaration, so in `f()` the ")" is
    // both first and current, and there is no parameter.
    const bool isParameter = InRound() && !InFuncScope() && m_Declaration.first != m_pToken;
    if (isParameter)
        PassName();
    if (isParameter && !m_Declaration.type) { // "...", or the pattern of an advice
        m_Declaration.typeFirst = m_Declaration.typeWord = m_Declaration.first;
        m_Declaration.type = &Make<NodeType>(*m_Declaration.first, Modifiers());
    }
    if (!m_Declaration.type)
        return;

    m_Declaration.varDecl = &Make<NodeVarDecl>(*m_Declaration.type);
    // In `f(void)` the only token is the type, and the declaration is not added to the brackets as
    // a parameter. In `f(void* p)` the first token is not the last one read.
    const bool isBareVoid = m_Declaration.first == m_pLastSignificant && m_Declaration.first->is(Tavik::TOK_VOID);
    if (isParameter && !isBareVoid)
        m_RoundBraces.back().brace->AddChild(m_Declaration.varDecl);
}

void CParserState::CompleteVariable()
{
    Declaration::Name& name = m_Declaration.name;
    if (std::exchange(name.isComplete, true))
        return;
    PassName();
    if (!name.node && !InRound())
        return;

    Token* nameToken = name.node ? name.node->GetLastToken() : nullptr;
    const TokenRange suffix = RangeAfter(nameToken ? nameToken : name.before, m_pLastSignificant);
    // CreateVarDecl must have made the declaration, and with it a type; without a type
    // CompleteType returns null.
    NodeType& type = *CompleteType(suffix);
    if (!name.followsComma)
        m_Declaration.varDecl->GetDeclarator() = {
            {m_Declaration.first, m_pLastSignificant}, type.GetTokens(), nameToken, suffix, {}};
    if (name.node)
        AddMemberVar(m_Declaration.varDecl->GetVarList()->AddVar(m_Pool, *name.node), type);
}

void CParserState::AddMemberVar(NodeAssignment& variable, NodeType& type)
{
    if (!GetActScope().IsClassScope() || InRound() || m_Statement.isTypedef || m_Statement.isFriend)
        return;
    auto& member = Make<MemberVarInfo>(*variable.GetIdNode()->GetName(), *type.GetInfo());
    member.SetVarNode(&variable);
    member.SetAccessType(m_ClassState.GetActAccessType());
    member.SetParent(GetActScope().GetInfo());
    m_MemberVars.push_back(&member);
}

void CParserState::CloseVarDecl()
{
    if (InRound()) {
        if (const Token* assign = m_Declaration.name.assign) {
            Declarator& parameter = m_Declaration.varDecl->GetDeclarator();
            parameter.value = RangeAfter(assign, m_pLastSignificant);
            // Extends the range set by CompleteVariable over the default value: for `int n = 3`
            // the value is `3`, and the parameter now ends there.
            parameter.tokens.last = m_pLastSignificant;
        }
    } else {
        for (MemberVarInfo* member : m_MemberVars) {
            for (ClassDB* db : {m_pDB, m_pFileDB})
                db->AddField(*member);
        }
        m_MemberVars.clear();
    }
    m_Declaration = {};
}

void CParserState::BeginNextName()
{
    ResetID();
    // Otherwise CompleteType could give the next name the trailing return type of the function
    // before it.
    m_Statement.function.reset();
    if (!m_Declaration.sharedTypeLast)
        m_Declaration.sharedTypeLast = m_Declaration.name.before ? m_Declaration.name.before : m_pLastSignificant;
    m_Declaration.name = {};
    m_Declaration.name.followsComma = true;
}
