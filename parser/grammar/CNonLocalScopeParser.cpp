#include "parser/grammar/CNonLocalScopeParser.h"

#include "parser/grammar/CParserState.h"
#include "parser/grammar/Words.h"

using namespace Tavik;

bool CNonLocalScopeParser::ProcessToken()
{
    if (CClassHeadParser::ProcessToken())
        return true;

    const int kind = m_State.GetActKind();
    if (kind != TOK_EXPLICIT && kind != TOK_INLINE && kind != TOK_VIRTUAL)
        return false;
    OnModifier();
    return true;
}

void CNonLocalScopeParser::OnTokID()
{
    const Token* token = m_State.GetActToken();
    if (IsAtHeadName() || m_State.GetInitDecl()) {
        CClassHeadParser::OnTokID();
        return;
    }
    if (IsMacroStatement()) {
        m_State.ResetActStatement();
    } else if (IsMacroAfterName()) {
        m_State.PassName();
    } else if ((m_State.GetLanguage() == NodeLanguage::CSharp && HasText(token, "delegate")) || IsRecordHead()) {
        m_State.GetStatement().isTypedef = true;
    } else if (!m_State.GetDeclaration().name.before) {
        CClassHeadParser::OnTokID();
    }
}

/// `record Point(int x)`, a nested type of Java or C#, which the word alone does not make one: a method may be named
/// `record`, or return a type of that name.
bool CNonLocalScopeParser::IsRecordHead() const
{
    Token* token = m_State.GetActToken();
    const Token* name = NextInBranch(token);
    return m_State.IsJavaLike() && !m_State.InRound() && HasText(token, "record") && IsName(name) &&
           IsKind(NextInBranch(name), TOK_OPEN_ROUND, TOK_LESS);
}

/// A macro on a line of its own, where the next line does not go on as after a type.
bool CNonLocalScopeParser::IsMacroStatement() const
{
    const Token* token = m_State.GetActToken();
    if (token != m_State.GetDeclaration().first || m_State.InRound() || m_State.IsJavaLike() || !IsMacroName(token))
        return false;
    Token* next = NextInBranch(token);
    return HasLineBreakBetween(*token, next) && !StartsDeclaredName(next) &&
           !IsKind(next, TOK_OPEN_ROUND, TOK_COLON_COLON, TOK_LESS, TOK_OPERATOR);
}

/// As in `int count GUARDED_BY(lock);`.
bool CNonLocalScopeParser::IsMacroAfterName() const
{
    const Token* typeWord = m_State.GetDeclaration().typeWord;
    const Token* name = m_State.GetLastID();
    return typeWord && name && !m_State.IsNameContinued() && !m_State.IsJavaLike() &&
           IsMacroName(m_State.GetActToken()) && !IsMacroName(name) && !IsMacroName(typeWord);
}

/// Whether what stands before the token must be a type. Before a constructor there is none.
bool CNonLocalScopeParser::StartsDeclaredName(Token* token) const
{
    const NodeClassDef* classDef = m_State.GetClassState().GetActClass();
    return StartsDeclarator(token) && !(classDef && HasText(token, classDef->GetName()->GetText()));
}

void CNonLocalScopeParser::OnTokAssign()
{
    CClassHeadParser::OnTokAssign();
    SkipValue();
}

void CNonLocalScopeParser::SkipValue()
{
    m_State.SkipTo(EndOfValue(*m_State.GetActToken()));
}

void CNonLocalScopeParser::OnTokColon()
{
    if (m_State.InRound() || m_State.GetInitDecl())
        return;
    if (m_State.GetStatement().function) {
        OnInitializerList();
    } else if (m_State.GetClassState().GetPendingClassName()) {
        CClassHeadParser::OnTokColon();
    } else if (m_State.GetDeclaration().type && !m_State.GetFromActStatement(NodeTypes::ClassModifier)) {
        CreateVarDeclaration(); // a bit-field
        SkipValue();
    } else {
        m_State.ResetActStatement(); // a label
    }
}

void CNonLocalScopeParser::OnInitializerList()
{
    Token* body = FindBodyAfterInitializers(*m_State.GetActToken());
    if (!body || IsKind(body, TOK_OPEN_ROUND, TOK_OPEN_SQUARE)) {
        m_State.OnEndOfFile("an initializer list");
        return;
    }
    NodeFuncDef* def = body->is(TOK_OPEN_CURLY) ? m_FuncBuilder.CreateFuncDeclWithInitializer() : nullptr;
    if (def) {
        m_State.GetStatement().body = body;
        OnNewFuncDef(*def);
    } else {
        m_State.ResetActStatement();
    }
    if (!def || m_State.GetConfig().skipInitializers)
        m_State.SkipTo(body);
}

void CNonLocalScopeParser::OnTokComma()
{
    if (m_State.GetInitDecl())
        return;
    EndFuncDecl();
    CClassHeadParser::OnTokComma();
}

void CNonLocalScopeParser::OnTokSemiColon()
{
    EndFuncDecl();
    CClassHeadParser::OnTokSemiColon();
}

void CNonLocalScopeParser::EndFuncDecl()
{
    if (NodeFuncDecl* decl = m_FuncBuilder.CreateFuncDeclWithoutInitializer())
        OnNewFuncDecl(*decl);
}

void CNonLocalScopeParser::OnTokOpenRound()
{
    Token* close = MatchingBracket(m_State.GetActToken());
    if (!close && NestsTooDeeplyToMatch(*m_State.GetActToken())) {
        m_State.OnError("round brackets are nested too deeply", true);
        return;
    }
    if (!close) {
        m_State.OnEndOfFile("round brackets");
        return;
    }
    if (m_State.GetInitDecl()) {
        m_State.OpenRound();
        m_State.SkipTo(close);
        return;
    }
    if (OnDeclaratorGroup(*close))
        return;

    Statement& statement = m_State.GetStatement();
    const Declaration& declaration = m_State.GetDeclaration();
    if (m_State.InRound() || statement.isTypedef) {
        if (!IsMacroName(m_State.GetLastID()) || declaration.type)
            m_State.PassName(); // `int compare(int, int)` as a parameter
        m_State.NameIsType();
    } else if (m_State.GetLastID()) {
        statement.function = m_FuncBuilder.RecognizeParameters(*close);
        if (statement.function)
            m_State.OpenRound();
        else
            OnMacroCall(*close);
        return;
    } else if (m_State.IsJavaLike()) {
        OnType(); // a tuple
    }
    m_State.SkipThrough(*close);
}

/// False when the brackets at the current token do not enclose the declared name.
bool CNonLocalScopeParser::OnDeclaratorGroup(Token& close)
{
    Declaration& declaration = m_State.GetDeclaration();
    const Token* pending = m_State.GetLastID();
    const bool followsType = declaration.type ? !pending || IsMacroName(declaration.typeWord) : pending != nullptr;
    if (!followsType || declaration.name.before || m_State.IsJavaLike())
        return false;
    const std::optional<DeclaratorGroup> group = ReadDeclaratorGroup(*m_State.GetActToken(), close, m_State.InRound());
    if (!group || (!group->hasPointerMark && IsMacroName(pending)))
        return false;

    m_State.NameIsType();
    if (!declaration.sharedTypeLast)
        declaration.sharedTypeLast = m_State.GetLastSignificant();
    const bool canBeFunction = !m_State.InRound() && !m_State.GetStatement().isTypedef;
    if (canBeFunction && group->hasPointerMark && IsKind(NextInBranch(group->name.end), TOK_OPEN_ROUND)) {
        declaration.name.openGroups = group->depth; // `void (*GetHandler())(int)`
        m_State.SkipThrough(*group->beforeName);
        return true;
    }

    if (group->name)
        m_State.TakeName(group->name, group->hasPointerMark ? group->beforeName : m_State.GetLastSignificant());
    if (!group->name)
        declaration.name.before = group->beforeName;
    else if (group->hasPointerMark)
        m_State.PassName();
    m_State.SkipThrough(close);
    return true;
}

/// Brackets after a name that declare no function. They may also hold the initial value of a global variable.
void CNonLocalScopeParser::OnMacroCall(Token& close)
{
    const Declaration& declaration = m_State.GetDeclaration();
    const Token* name = m_State.GetLastID();
    Token* next = NextInBranch(&close);
    const bool endsLine = HasLineBreakBetween(close, next);
    m_State.SkipThrough(close);

    if (!declaration.type && StartsDeclaredName(next) && (IsMacroName(name) || !endsLine)) {
        m_State.NameIsType(); // `LIST_OF(Shape)* shapes;`
    } else if (name == declaration.first && endsLine) {
        m_State.ResetActStatement();
    } else {
        m_State.ResetID();
        m_State.EndPrefix();
    }
}

void CNonLocalScopeParser::OnTokCloseRound()
{
    const bool wasInRound = m_State.InRound();
    CClassHeadParser::OnTokCloseRound();
    std::optional<FuncEnd>& function = m_State.GetStatement().function;
    if (!wasInRound || !function)
        return;
    if (function->close != m_State.GetActToken()) {
        function.reset();
        return;
    }
    if (function->suffix.constWord)
        AddNode(m_State.Make<NodeModifier>(function->suffix.constWord));
    m_State.SkipTo(function->next);
}

void CNonLocalScopeParser::OnTokOpenSquare()
{
    Token* close = MatchingBracket(m_State.GetActToken());
    if (!close) {
        m_State.OnEndOfFile("square brackets");
        return;
    }
    // In `int[] sizes` the brackets are a part of the type.
    const Token* following = NextInBranch(close);
    const bool isInType = !m_State.GetDeclaration().type || !m_State.GetLastID() || IsWord(following);
    if (m_State.IsJavaLike() && isInType)
        m_State.NameIsType();
    else
        m_State.PassName();
    CClassHeadParser::OnTokOpenSquare();
    m_State.SkipTo(close);
}

void CNonLocalScopeParser::OpenCurly()
{
    const bool isAnnounced = m_State.GetActToken() == m_State.GetStatement().body;
    if (m_State.InRound() || (m_State.GetInitDecl() && !isAnnounced))
        m_State.SkipCurlyBlock();
    else if (NodeFuncDef* def = m_FuncBuilder.CreateFuncDef())
        OnFuncBody(*def);
    else if (isAnnounced)
        CClassHeadParser::OpenCurly();
    else
        SkipPlainBlock();
}

void CNonLocalScopeParser::OnFuncBody(NodeFuncDef& def)
{
    OnNewFuncDef(def);
    m_State.ResetActStatement();
    if (m_State.GetConfig().skipFuncBodies && m_State.SkipCurlyBlock())
        m_State.CloseCurly();
}

/// The body of an enum or union, an initial value, a property, a static initialiser or the block after a macro.
void CNonLocalScopeParser::SkipPlainBlock()
{
    const bool isTypeBody = m_State.GetActToken() == m_State.GetStatement().head.body;
    const bool declaresVariable = !isTypeBody && CreateVarDeclaration();

    auto& block = m_State.Make<NodeBlock>();
    block.SetFirstToken(m_State.GetActToken());
    if (const Token* name = m_State.GetStatement().head.name.last; name && isTypeBody)
        block.SetIdNode(m_State.GetIdNode(*name));
    if (!m_State.SkipCurlyBlock())
        return;
    block.SetLastToken(m_State.GetActToken());
    m_State.GetActBlock().AddChild(&block);

    if (!m_State.IsJavaLike() && (isTypeBody || IsKind(NextInBranch(m_State.GetActToken()), TOK_COMMA)))
        return;
    if (declaresVariable)
        m_State.CloseVarDecl();
    m_State.ResetActStatement();
}
