#include "parser/grammar/CFuncBuilder.h"

#include "parser/grammar/CParserState.h"
#include "parser/grammar/Words.h"

#include <algorithm>

using namespace Tavik;

namespace {

bool IsTilde(const Node* node)
{
    return IsKind(node, NodeTypes::Operator) && IsKind(node->GetToken(), TOK_TILDE);
}

bool IsConversion(const NodeID& name)
{
    if (!name.IsOperator())
        return false;
    const Token* word = NextInBranch(name.GetSimpleNameTokens().first);
    return IsName(word) || IsKind(word, TOK_CONST, TOK_VOLATILE, TOK_TYPENAME, TOK_COLON_COLON) ||
           (word && IsSimpleType(word->type()));
}

} // namespace

std::optional<FuncEnd> CFuncBuilder::RecognizeParameters(Token& close) const
{
    const CClassParserState& classState = m_State.GetClassState();
    FuncContext context;
    context.language = m_State.GetLanguage();
    context.openGroups = m_State.GetDeclaration().name.openGroups;
    context.hasMacroName = IsMacroName(m_State.GetLastID()) && !IsSpecialMemberName();
    context.isPointcut = classState.InPointcut();
    context.isAdvice = classState.InAdvice();

    const std::optional<FuncEnd> end = ReadFuncEnd(close, context);
    return end && (context.isPointcut || context.isAdvice || IsFunction(*end)) ? end : std::nullopt;
}

/// Whether the pending name is that of a constructor, destructor or operator.
bool CFuncBuilder::IsSpecialMemberName() const
{
    const std::vector<Token*>& words = m_State.GetPendingName();
    const auto isOperator = [](const Token* word) { return word->is(TOK_OPERATOR); };
    if (IsTilde(m_State.GetLastNode()) || std::any_of(words.begin(), words.end(), isOperator))
        return true;
    if (words.size() > 1)
        return words.back()->text() == words[words.size() - 2]->text();
    const NodeClassDef* classDef = m_State.GetClassState().GetActClass();
    return classDef && classDef->GetName()->GetText() == words.back()->view();
}

bool CFuncBuilder::IsFunction(const FuncEnd& end) const
{
    if (IsSpecialMemberName())
        return true;
    const bool hasType = m_State.GetDeclaration().type != nullptr;
    const bool hasMacroName = IsMacroName(m_State.GetLastID());
    if (IsKind(end.next, TOK_OPEN_CURLY))
        return hasType || !hasMacroName;
    if (!hasType || IsKind(end.next, TOK_COLON))
        return false;

    // In a class, brackets after a name hold no initial value. Outside, a member is not declared again but defined.
    if (m_State.IsJavaLike() || (m_State.GetActScope().IsClassScope() && !hasMacroName))
        return true;
    if (m_State.GetPendingName().size() > 1 && !m_State.GetStatement().isFriend)
        return false;
    return CanBeParameters(*m_State.GetActToken());
}

NodeFuncDecl* CFuncBuilder::CreateFuncDecl()
{
    Statement& statement = m_State.GetStatement();
    if (!statement.function || m_State.InRound())
        return nullptr;
    const int namePosition = m_State.GetLastIDOrOperatorPos();
    if (!IsKind(m_State.GetLastNode(namePosition - 1), NodeTypes::RoundBrace))
        return nullptr;

    const FuncHead head = GetHead(namePosition);
    InfoWithMembers& owner = GetScope(*head.name);
    auto& decl = m_State.Make<NodeFuncDecl>(m_State.GetPool(), owner, head);
    Token* last = head.suffix.tokens ? head.suffix.tokens.last : statement.function->close;
    decl.SetLastToken(m_State.GetActKind() == TOK_SEMI_COLON ? m_State.GetActToken() : last);
    decl.SetClass(owner.GetClassInfo() ? owner.GetClassInfo()->GetClass() : nullptr);
    if (m_State.GetActScope().IsClassScope())
        decl.GetInfo()->SetAccessType(m_State.GetClassState().GetActAccessType());
    owner.AddChildUnique(decl.GetInfo());

    statement.function.reset();
    m_State.GetDeclaration().name.isComplete = true;
    return &decl;
}

/// The statement ends with the name, the brackets of the parameters and perhaps a `const`.
FuncHead CFuncBuilder::GetHead(int namePosition)
{
    const Statement& statement = m_State.GetStatement();
    const Declaration& declaration = m_State.GetDeclaration();
    FuncHead head;
    head.first = declaration.name.followsComma ? declaration.name.first : declaration.first;
    head.name = static_cast<NodeID*>(m_State.GetLastNode(namePosition));
    head.params = &m_State.Make<NodeFuncParams>(m_State.GetPool(),
                                                static_cast<NodeRoundBrace&>(*m_State.GetLastNode(namePosition - 1)));
    if (Node* before = m_State.GetLastNode(namePosition + 1); IsTilde(before))
        head.tilde = static_cast<NodeOperator*>(before);
    if (Node* after = m_State.GetLastNode(namePosition - 2); IsKind(after, NodeTypes::Modifier))
        head.constModifier = static_cast<NodeModifier*>(after);
    if (HasReturnType(head))
        head.returnType = m_State.CompleteType(statement.function->typeSuffix);
    head.suffix = statement.function->suffix;
    head.isTemplate = statement.isTemplate;
    head.typeParams = statement.typeParams;
    head.isFriend = statement.isFriend;
    return head;
}

/// A macro in front of a constructor, destructor or conversion looks like a type.
bool CFuncBuilder::HasReturnType(const FuncHead& head) const
{
    if (head.tilde || IsConversion(*head.name))
        return false;
    const ::Array<Name*>& parts = head.name->GetQualName()->GetParts();
    const bool repeatsQualifier = parts.GetSize() > 1 && parts[parts.GetSize() - 2] == head.name->GetName();
    const bool inClass = m_State.GetActScope().IsClassScope();
    return !repeatsQualifier || !(inClass || m_State.FindQualifyingClass(*head.name));
}

/// The class, namespace or file that a function of this name belongs to.
InfoWithMembers& CFuncBuilder::GetScope(const NodeID& name) const
{
    if (m_State.GetStatement().isFriend)
        return *m_State.GetFileScope().GetInfoWithWembers();
    Scope& scope = m_State.GetActScope();
    NodeClassDef* qualifyingClass = scope.IsClassScope() ? nullptr : m_State.FindQualifyingClass(name);
    return qualifyingClass ? *qualifyingClass->GetClassInfo() : *scope.GetInfoWithWembers();
}

void CFuncBuilder::AddFuncDecl(NodeFuncDecl& decl)
{
    if (m_State.GetActScope().IsClassScope())
        m_State.GetActBlock().AddChild(&decl);
    m_State.AddFuncDecl(decl);
}

NodeFuncDef& CFuncBuilder::AddFuncDef(NodeFuncDecl& decl, NodeInitDecl* init, NodeBlock* body)
{
    auto& def = m_State.Make<NodeFuncDef>(decl, init, body);
    m_State.AddFuncDef(def);
    m_State.GetActBlock().AddChild(&def);
    if (!decl.GetInfo()->GetDecl()->GetDef())
        GetScope(*decl.GetNameNode()).SetFuncDef(def);
    return def;
}

NodeFuncDecl* CFuncBuilder::CreateFuncDeclWithoutInitializer()
{
    NodeFuncDecl* decl = CreateFuncDecl();
    if (decl)
        AddFuncDecl(*decl);
    return decl;
}

NodeFuncDef* CFuncBuilder::CreateFuncDeclWithInitializer()
{
    NodeFuncDecl* decl = CreateFuncDecl();
    if (!decl)
        return nullptr;
    auto& init = m_State.Make<NodeInitDecl>(m_State.GetActToken());
    m_State.AddNode(init);
    m_State.SetInitDecl(init);
    return &AddFuncDef(*decl, &init, nullptr);
}

NodeFuncDef* CFuncBuilder::CreateFuncDef()
{
    NodeFuncDef* def = nullptr;
    if (NodeInitDecl* init = m_State.GetInitDecl()) {
        init->SetLastToken(m_State.GetActToken()->prev());
        def = init->Func();
    } else if (NodeFuncDecl* decl = CreateFuncDecl()) {
        def = &AddFuncDef(*decl, nullptr, nullptr);
    } else {
        return nullptr;
    }

    auto& body = m_State.Make<NodeBlock>();
    def->Body(body);
    m_State.AddBlock(body);
    m_State.EnterScope<FuncScope>(*def);
    return def;
}
