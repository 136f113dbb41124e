// The state's walk through tokens, scopes and blocks. What it gathers in a statement is in CParserStateNodes.cpp.

#include "parser/grammar/CParserState.h"

#include "foundation/ShownText.h"
#include "parser/grammar/Words.h"

#include <algorithm>
#include <cstdio>

using Tavik::Token;

namespace {

/// A name is qualified by all the blocks around it, so their depth must have a bound.
constexpr size_t kMaxBlockDepth = 256;
/// Each conditional is searched for its end, and with it all those inside.
constexpr int kMaxConditionalDepth = 256;

/// Whether the first `count` qualifiers occur in the class's full name in their order. The others may be implied by
/// `using namespace` or an inline namespace.
bool NamesClass(const Array<Name*>& qualifiers, int count, const NodeClassDef& classDef)
{
    // Counts a qualifier as met when it turns up, so other parts may lie between: A, C is found in
    // A::B::C, with matched going 1, 1, 2, while C, A stops at 1. The test against count comes
    // first to keep the index within the qualifiers asked for.
    int matched = 0;
    for (const Name* part : classDef.GetNameNode()->GetQualName()->GetParts())
        matched += matched < count && part == qualifiers[matched];
    return matched == count;
}

} // namespace

void CParserState::SetFileName(const Str& path)
{
    m_pFileName = Name::GetName(path.View());
    m_Language = LanguageOfFile(path.View());
}

void CParserState::Init(Tavik::TokenProvider& provider, NodeFile& file)
{
    m_bFatalError = false;
    m_bStarted = false;
    m_pToken = provider.current();
    m_pLastSignificant = nullptr;

    m_Scopes.clear();
    m_AllScopes.clear();
    m_ClassesByName = decltype(m_ClassesByName)(); // clear() would keep the buckets of the largest file so far
    m_KnownNames.fill({});
    m_ClassState.Reset(IsJavaLike());
    m_Blocks = {{&file, 1, {}, false}};
    CloseNotCurlyBraces();
    ResetActStatement();
    EnterScope<FileScope>(file);

    if (Token* tooDeep = FindConditionalDeeperThan(m_pToken, kMaxConditionalDepth)) {
        m_pToken = tooDeep;
        OnError("conditionals are nested too deeply", true);
    }
}

bool CParserState::Next()
{
    if (m_bFatalError || !m_pToken)
        return false;
    // The flag tells whether m_pToken has been delivered. After Init or SkipTo it is false, and
    // that token itself is handed out; otherwise the walk first steps past it. SkipThrough leaves
    // the flag alone, so after a delivered token the one it sets is stepped past.
    if (std::exchange(m_bStarted, true)) {
        UpdateLastToken();
        m_pToken = m_pToken->next();
    }
    while (m_pToken && (IsBlank(*m_pToken) || IsDirective(*m_pToken)))
        m_pToken = IsBlank(*m_pToken) ? m_pToken->next() : SkipPreProcessor(*m_pToken);
    if (!m_pToken)
        return false;

    m_Kind = KindInContext();
    if (!m_Declaration.first)
        m_Declaration.first = m_pToken;
    if (!m_Declaration.typeFirst)
        m_Declaration.typeFirst = m_pToken;
    if (m_Declaration.name.followsComma && !m_Declaration.name.first)
        m_Declaration.name.first = m_pToken;
    return true;
}

void CParserState::UpdateLastToken()
{
    m_pLastSignificant = m_pToken;
}

/// Every branch of a conditional is read where it holds whole declarations. Where the branches offer different
/// pieces of one, only the first is.
Token* CParserState::SkipPreProcessor(const Token& head) const
{
    const bool isFurtherBranch =
        head.is_preprocessor() && (head.type() == Tavik::TOK_PRE_ELIF || head.type() == Tavik::TOK_PRE_ELSE);
    // Between a "(" and the first token of a parameter the declaration is empty, because OpenRound
    // puts the outer one aside. InRound covers that gap.
    const bool inStatement = m_Declaration.first || InRound();
    if (isFurtherBranch && !inStatement && IsBalancedBranch(head))
        return EndOfDirective(head);
    return EndOfDirectiveInBranch(head);
}

int CParserState::KindInContext() const
{
    if (m_pToken == m_Statement.head.name.first)
        return Tavik::TOK_ID;
    const bool isName = m_pToken->is_keyword() && IsKeywordUsedAsName(*m_pToken, m_pLastSignificant, m_Language);
    return isName ? Tavik::TOK_ID : m_pToken->type();
}

void CParserState::SkipTo(Token* token)
{
    // This token has been delivered already. Clearing the flag for it would hand it out a second
    // time.
    if (token == m_pToken && m_bStarted)
        return;
    m_pLastSignificant = token ? PrevSignificant(token) : m_pToken;
    m_pToken = token;
    m_bStarted = false;
}

void CParserState::SkipUntil(Tavik::CTokens kind, bool stopAtSignificant)
{
    Token* token = NextInBranch(m_pToken);
    // With `stopAtSignificant` the body never runs and the kind does not matter. A kind that does
    // not occur leaves null, which ends the file.
    while (token && !token->is(kind) && !stopAtSignificant)
        token = NextInBranch(token);
    SkipTo(token);
}

bool CParserState::SkipBlock()
{
    Token* close = MatchingBracket(m_pToken);
    if (close)
        SkipThrough(*close);
    return close != nullptr;
}

bool CParserState::SkipCurlyBlock()
{
    if (!SkipBlock())
        OnEndOfFile(InFuncScope() ? "a function body" : "a block");
    return !m_bFatalError;
}

void CParserState::EnterScope(Scope& scope)
{
    if (!m_Scopes.empty())
        GetActScope().AddChild(scope);
    m_Scopes.push_back(&scope);
    if (scope.IsClassScope())
        m_ClassState.EnterScope(static_cast<ClassScope&>(scope));
    OnScopeChanged(nullptr);
}

void CParserState::LeaveScope()
{
    if (m_Scopes.size() < 2)
        return;
    const Scope* left = m_Scopes.back();
    m_Scopes.pop_back();
    OnScopeChanged(left);
}

void CParserState::OnScopeChanged(const Scope* left)
{
    UpdateParser();
    if (left && left->IsFuncScope()) {
        NodeFuncDef& def = static_cast<const FuncScope*>(left)->Func();
        def.OnScopeLeaved();
        SkipHandlers(def);
    } else if (left && left->IsClassScope()) {
        OnClassEnd();
        m_ClassState.LeaveScope();
    }
}

void CParserState::UpdateParser()
{
    switch (GetActScope().GetType()) {
    case ScopeType::File:
    case ScopeType::Namespace: m_pParser = &m_GlobalParser; break;
    case ScopeType::Class: m_pParser = &m_ClassParser; break;
    case ScopeType::Aspect: m_pParser = &m_AspectParser; break;
    case ScopeType::Function:
    case ScopeType::Asm: m_pParser = &m_FuncParser; break;
    }
}

/// The `catch` blocks of a function-try-block belong to the definition.
void CParserState::SkipHandlers(NodeFuncDef& def)
{
    // Starts with the current token on the "}" of the body. Each pass moves it to the end of one
    // handler, so `try {} catch (A) {} catch (...) {}` takes two passes, and the definition ends
    // at the last "}".
    while (IsKind(NextInBranch(m_pToken), Tavik::TOK_CATCH)) {
        Token* close = EndOfHandler(*NextInBranch(m_pToken));
        if (!close) {
            OnEndOfFile("a function body");
            return;
        }
        SkipThrough(*close);
        def.SetLastToken(close);
    }
}

void CParserState::OnClassEnd()
{
    if (IsJavaLike())
        return;
    // Moves to the token behind the "}" without delivering it, so Next still hands it out.
    // CloseCurly relies on this move when it looks for names declared after the class.
    SkipUntil(Tavik::TOK_SEMI_COLON, true);
    if (!CanFollowClass(m_pToken))
        OnError("missing semicolon", true);
}

Scope* CParserState::FindScope(Scope* start, const Array<Name*>& names, int count) const
{
    Scope* scope = start;
    for (int i = 0; scope && i < count; ++i)
        scope = scope->GetFirstChild(names[i]);
    // A failed search is repeated once from the file scope; the scopes in between are not tried.
    // The parts made by GetQualNames begin with the enclosing names: for `C::f` in namespace N
    // they are N, C, f. The search from N finds no N inside it, and the one from the file
    // succeeds.
    return scope || !start || start == &GetFileScope() ? scope : FindScope(&GetFileScope(), names, count);
}

NodeClassDef* CParserState::FindQualifyingClass(const NodeID& name) const
{
    const Array<Name*>& parts = name.GetQualName()->GetParts();
    // The last part is the name itself. Names of enclosing blocks count too: a plain f in
    // namespace N has the parts N, f and a count of 1, which is why IsQualified is asked as well.
    const int count = parts.GetSize() - 1;
    if (count < 1 || !name.IsQualified())
        return nullptr;
    if (const Scope* scope = FindScope(&GetActScope(), parts, count); scope && scope->IsClassScope())
        return &static_cast<const ClassScope*>(scope)->Class();

    // The tree of scopes knows only the first block of each namespace.
    const auto found = m_ClassesByName.find(parts[count - 1]);
    if (found == m_ClassesByName.end())
        return nullptr;
    for (NodeClassDef* candidate : found->second) {
        if (NamesClass(parts, count, *candidate))
            return candidate;
    }
    return nullptr;
}

void CParserState::AddBlock(NodeBlock& block)
{
    block.SetFirstToken(m_pToken);
    // The number of scopes is noted for CloseCurly before the block's own scope is entered, so
    // AddBlock has to come before EnterScope.
    m_Blocks.push_back({&block, m_Scopes.size(), m_Declaration, m_Statement.isTypedef});
    // The file's own block is one of the 256, so 255 may be nested in it, and the next one makes
    // 257.
    if (m_Blocks.size() > kMaxBlockDepth)
        OnError("blocks are nested too deeply", true);
}

void CParserState::CloseCurly()
{
    CloseNotCurlyBraces();
    if (m_Blocks.size() < 2) {
        ResetActStatement();
        return;
    }
    const OpenBlock closed = m_Blocks.back();
    m_Blocks.pop_back();
    // Has to precede LeaveScope, which can move the current token on: over the handlers of a
    // function, or to the token behind a class.
    closed.block->SetLastToken(m_pToken);
    // A class body opened with 2 scopes adds a third, and 3 > 2 takes it away. A block that
    // entered no scope leaves the count at 2, and the scope around it stays.
    if (m_Scopes.size() > closed.scopeCount)
        LeaveScope();
    ResetActStatement();
    // OnClassEnd has moved the current token behind the "}" of such a class. Anything but a ";"
    // there continues the declaration, whose type has to be put back because the statement has
    // just been emptied.
    if (IsKind(closed.block->GetParent(), NodeTypes::ClassDef) && !IsJavaLike() &&
        !IsKind(m_pToken, Tavik::TOK_SEMI_COLON))
        ResumeDeclaration(closed);
}

/// In `struct Point { ... } origin;` the class is the type of what follows.
void CParserState::ResumeDeclaration(const OpenBlock& body)
{
    // AddMemberVar reads this flag. Without it the P of a nested `typedef struct Point { ... } P;`
    // would become a member variable of the outer class.
    m_Statement.isTypedef = body.isTypedef;
    m_Declaration.first = body.declaration.first;
    m_Declaration.typeFirst = body.declaration.typeFirst;
    auto& name = static_cast<NodeID&>(*body.block->GetIdNode());
    m_Declaration.typeWord = name.GetLastToken();
    m_Declaration.type = &Make<NodeType>(*name.GetLastToken(), name.GetModifiers());
}

void CParserState::OpenRound()
{
    auto& brace = Make<NodeRoundBrace>();
    brace.SetFirstToken(m_pToken);
    if (m_pInitDecl)
        m_pInitDecl->AddChild(&brace);
    // Comes before CreateIDNode, which empties the pending name, and before the declaration is put
    // aside, so that CloseRound brings back the place of the name with it.
    if (!m_PendingName.empty())
        m_Declaration.name.before = m_pBeforeName;
    NodeID* name = CreateIDNode();
    brace.SetIdNode(name ? name : GetLastNode());

    AddNode(brace);
    // The count includes the bracket's own node. If that is the 4th and five more are added
    // inside, CloseRound removes those five. The emptied declaration is ready for the first
    // parameter.
    m_RoundBraces.push_back({&brace, m_Nodes.size(), std::exchange(m_Declaration, {})});
}

void CParserState::CloseRound()
{
    if (!InRound())
        return;
    const OpenRoundBrace& open = m_RoundBraces.back();
    open.brace->SetLastToken(m_pToken);
    if (m_Nodes.size() > open.nodeCount)
        RemoveFromLastTokens(static_cast<int>(m_Nodes.size() - open.nodeCount));
    m_Declaration = open.outerDeclaration;
    m_RoundBraces.pop_back();
    m_PendingModifiers.clear();
    ResetID();
}

void CParserState::OpenSquare()
{
    m_SquareBraces.push_back(&Make<NodeSquareBrace>());
    m_SquareBraces.back()->SetFirstToken(m_pToken);
}

void CParserState::CloseSquare()
{
    if (m_SquareBraces.empty())
        return;
    NodeSquareBrace& brace = *m_SquareBraces.back();
    m_SquareBraces.pop_back();
    brace.SetLastToken(m_pToken);
    if (m_Declaration.type)
        m_Declaration.type->SetArray(brace);
    else
        AddNode(brace);
}

void CParserState::CloseNotCurlyBraces()
{
    // A round bracket left open would keep InRound true beyond the block, and the next statement
    // would be read as a parameter. Init and CloseCurly reset the statement afterwards, as the
    // declarations put aside are lost.
    m_RoundBraces.clear();
    m_SquareBraces.clear();
}

void CParserState::AddFuncDecl(NodeFuncDecl& decl)
{
    for (ClassDB* db : {m_pDB, m_pFileDB})
        db->AddFuncDecl(decl);
}

void CParserState::AddFuncDef(NodeFuncDef& def)
{
    for (ClassDB* db : {m_pDB, m_pFileDB})
        db->AddFuncDef(def);
    AddFuncDecl(*def.GetDecl());
}

void CParserState::AddClass(NodeClassDef& classDef)
{
    // A class is nested by its place or by its name, as in `class Outer::Inner { ... }`. It is not
    // added to the databases here, but m_ClassesByName takes it in either case, so
    // FindQualifyingClass can find it.
    const bool isNested = GetActScope().IsClassScope() || FindQualifyingClass(*classDef.GetNameNode());
    if (!isNested) {
        for (ClassDB* db : {m_pDB, m_pFileDB})
            db->AddClass(classDef);
    }
    if (NodeTemplateDef* header = std::exchange(m_pClosedTemplate, nullptr))
        classDef.Decl()->SetTemplDef(*header);
    m_ClassesByName[classDef.GetName()].push_back(&classDef);
    m_ClassState.SetClassWithoutBody(classDef);
}

void CParserState::OnTemplateDef()
{
    m_Statement.isTemplate = true;
    m_pClosedTemplate = nullptr;
    m_pOpenTemplate = &Make<NodeTemplateDef>(m_pToken);
}

void CParserState::CloseTemplateDef()
{
    m_pOpenTemplate->SetLastToken(m_pToken);
    m_pClosedTemplate = std::exchange(m_pOpenTemplate, nullptr);
    EndPrefix();
}

void CParserState::OnError(const char* message, bool isFatal)
{
    m_bFatalError = m_bFatalError || isFatal;
    Str text = "\n";
    if (const Token* token = m_pToken ? m_pToken : m_pLastSignificant)
        text << token->location().filename().name() << '(' << token->location().line() << ')';
    else
        text << m_pFileName->c_str();
    PrintError(text << ": " << message);
}

bool CParserState::RunsToTheEndOfTheFile(const Tavik::Token& token)
{
    using namespace Tavik;
    const List* tokens = token.belonging_to();
    // The walk backwards is made once for a token list, and later calls for it cost one lookup. In
    // `f(); int a = b` the ";" stops the walk, and the tail is `int a = b`.
    if (tokens && tokens != m_pTailOf) {
        m_pTailOf = tokens;
        m_Tail.clear();
        const Token* last = static_cast<const Token*>(tokens->last());
        for (const Token* each = last && IsBlank(*last) ? PrevSignificant(last) : last;
             each && !IsKind(each, TOK_SEMI_COLON, TOK_OPEN_CURLY, TOK_CLOSE_CURLY, TOK_CLOSE_ROUND, TOK_CLOSE_SQUARE);
             each = PrevSignificant(each))
            m_Tail.insert(each);
    }
    return m_Tail.count(&token) != 0;
}

void CParserState::OnEndOfFile(const char* inside)
{
    OnError(Str("file ends inside ") << inside, true);
}

void CParserState::CheckEndOfFile()
{
    if (m_bFatalError)
        return;
    // A class or a function is named even where a namespace is open inside it.
    const auto open = std::find_if(m_Scopes.rbegin(), m_Scopes.rend(),
                                   [](const Scope* scope) { return !scope->IsFileScope() && !scope->IsNSScope(); });
    if (open == m_Scopes.rend()) {
        // Such as a namespace or `extern "C" {`.
        if (m_Blocks.size() > 1) {
            m_pToken = GetActBlock().GetFirstToken();
            OnEndOfFile("a block");
        }
        return;
    }
    // The scope was entered in the last block opened before it.
    const size_t depth = static_cast<size_t>(m_Scopes.rend() - open) - 1;
    // With the scopes file, namespace and class, the class has depth 2. Its body was opened while
    // 2 scopes were open, and a block inside it with 3, so the innermost block with a count of at
    // most 2 is the body.
    const auto body = std::find_if(m_Blocks.rbegin(), m_Blocks.rend(),
                                   [&](const OpenBlock& block) { return block.scopeCount <= depth; });
    m_pToken = (body != m_Blocks.rend() ? body->block : &GetActBlock())->GetFirstToken();
    OnEndOfFile((*open)->IsClassScope() ? "a class body" : "a function body");
}

void CParserState::PrintError(const char* text)
{
    printf("%s\n", ShownText(text).c_str());
}
