/*
 * Builds the type of a declaration from words, modifiers and pointer marks, and takes words out of
 * the text again. The constructors set the token range and add the first word through Init; later
 * calls add children and record what they mean in the type's info. Modifiers are held both in a
 * list of their own and among the children, so adding and deleting must keep the two in step.
 */
#include "parser/tree/NodeType.h"

#include "parser/tree/NodeVarDecl.h"

using namespace Tavik;

NodeType::NodeType(Token& word, const Modifiers& modifiers) : NodeType(word, *Name::GetName(word.view()), modifiers) {}

NodeType::NodeType(Token& word, Name& name, const Modifiers& modifiers)
    : Node(NodeTypes::Type), m_Info(name), m_Word(&word)
{
    SetTokens({&word, &word});
    Init(m_Word, modifiers);
}

// m_Word holds no token here, as the name node itself becomes the first child.
NodeType::NodeType(NodeID& name) : Node(NodeTypes::Type), m_Info(*name.GetName()), m_Word(nullptr)
{
    SetTokens(name.GetTokens());
    Init(name, name.GetModifiers());
}

void NodeType::Init(Node& word, const Modifiers& modifiers)
{
    // The word has to be in place before the modifiers, which are put around it.
    AddChild(&word);
    AddModifiers(modifiers);
}

Str NodeType::AsString(const NodeVariableList& variables) const
{
    return AsString() << ' ' << variables.AsString() << CodeOf(variables.GetDecl().GetDeclarator().suffix);
}

void NodeType::AddWord(Node& word, Name& name)
{
    AddChild(&word);
    m_Info.SetTypeName(name);
}

void NodeType::AddModifiers(const Modifiers& modifiers)
{
    if (!modifiers.empty() && !m_pModifiers)
        m_pModifiers = std::make_unique<Modifiers>();
    for (NodeModifier* modifier : modifiers) {
        m_pModifiers->push_back(modifier);
        switch (modifier->GetTokenType()) {
        case TOK_CONST: SetIsConst(); break;
        case TOK_INLINE: SetIsInline(); break;
        case TOK_STATIC: SetIsStatic(); break;
        case TOK_VIRTUAL: SetIsVirtual(); break;
        default: break;
        }
        // `const` goes to the end and the others to the front, so `static const` on `int` gives
        // the children `static`, `int`, `const`.
        InsertChild(modifier, modifier->GetTokenType() == TOK_CONST ? GetChildCount() : 0);
    }
}

void NodeType::SetPointerType(NodeOperator& mark)
{
    AddChild(&mark);
    m_Info.SetPointerType(mark.GetTokenType() == TOK_STAR ? PointerTypes::Pointer : PointerTypes::Reference);
}

const Modifiers& NodeType::GetModifiers() const
{
    return m_pModifiers ? *m_pModifiers : NoModifiers();
}

NodeModifier* NodeType::GetModifier(const char* text) const
{
    for (NodeModifier* modifier : GetModifiers()) {
        if (HasText(modifier->GetToken(), text))
            return modifier;
    }
    return nullptr;
}

bool NodeType::IsNamedBy(const Token& token) const
{
    for (int i = 0; i < GetChildCount(); ++i) {
        const Node* child = GetChild(i);
        if (!IsKind(child, NodeTypes::Modifier) && child->GetToken() == &token)
            return true;
    }
    return false;
}

void NodeType::DeleteModifier(NodeModifier* modifier)
{
    // A lookup that failed hands in null, which ends here. Passing the check also means that
    // m_pModifiers exists.
    if (!GetModifiers().contains(modifier))
        return;
    m_pModifiers->remove(modifier);
    DeleteChild(*modifier);
}

void NodeType::DeleteChild(Node& child)
{
    if (!HasChild(&child))
        return;
    child.DeleteTokens();
    RemoveChild(&child);
}

void NodeType::Delete()
{
    // The end is the significant token behind the type rather than its last token: an earlier
    // deletion may have blanked that one, and the walk would step over it.
    const Token* end = NextSignificant(GetLastToken());
    for (Token* token = GetFirstToken(); token && token != end; token = NextSignificant(token)) {
        if (!IsBlank(*token))
            RemoveToken(*token);
    }
}
