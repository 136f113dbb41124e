/*
 * Writes template headers and base classes into a class head, changing the token list and the
 * nodes over it together. A base given by name or copied from another class is first built as a
 * detached list with a NodeID over its tokens. The AddBaseClass that takes a list then splices
 * those tokens in at the place that FindEndOfBases returns. Without a body there is no such place
 * and nothing is added, so SetBody has to come before the first base.
 */
#include "parser/tree/NodeClassDef.h"

using Tavik::List;
using Tavik::Token;

namespace {

Token* MakeAccessWord(AccessTypes access)
{
    return new Token(ConvertAccessTypeToCToken(access), Token::keyword_id);
}

/// The token of a copied list that stands where `original` stands in the range it was copied from.
Token* CounterpartIn(const List& copy, TokenRange source, const Token* original)
{
    // Steps through both lists at the same pace, so the copy must match the source token for token
    // up to `original`. In `public Base` the name is two steps behind the first token, blank
    // included, and so is its counterpart.
    auto* counterpart = static_cast<Token*>(copy.first());
    for (const Token* token = source.first; token != original && token != source.last; token = token->next())
        counterpart = counterpart->next();
    return counterpart;
}

} // namespace

NodeClassDecl::NodeClassDecl(ParsePool& pool, NodeID& name) : Node(NodeTypes::ClassDecl), m_Pool(pool)
{
    SetChildren({nullptr, &name});
}

AccessTypes NodeClassDecl::GetDefaultAccess() const
{
    const bool isOpen = m_pKeyword && IsKind(m_pKeyword->GetToken(), Tavik::TOK_STRUCT, Tavik::TOK_INTERFACE);
    return isOpen ? AccessTypes::Public : AccessTypes::Private;
}

void NodeClassDecl::SetTemplDef(NodeTemplateDef& header)
{
    AddChild(&header, kTemplateSlot);
    SetFirstToken(header.GetFirstToken());
}

void NodeClassDecl::CopyTemplDef(const NodeTemplateDef& header)
{
    const Token* oldFirst = GetFirstToken();
    CopyBefore(header);
    if (GetFirstToken() == oldFirst || !IsKind(GetFirstToken(), Tavik::TOK_TEMPLATE))
        return;
    auto& copy = m_Pool.Make<NodeTemplateDef>(GetFirstToken());
    // The copied text was put directly in front of the old first token, so the token before that
    // one ends the header.
    copy.SetLastToken(oldFirst->prev());
    SetTemplDef(copy);
}

NodeClassDef::NodeClassDef(NodeClassDecl& decl) : Node(NodeTypes::ClassDef), m_Info(*decl.GetName(), *this)
{
    SetChildren({&decl, nullptr, nullptr});
}

void NodeClassDef::SetBody(NodeBlock& body)
{
    AddChild(&body, kBodySlot);
    body.SetIdNode(GetNameNode());
}

void NodeClassDef::SetBaseClassDecl(NodeBaseClassDecl& bases)
{
    AddChild(&bases, kBasesSlot);
    bases.SetClassDef(*this);
}

void NodeClassDef::AddBaseClass(AccessTypes access, List& tokens, NodeID& name)
{
    Token* end = FindEndOfBases();
    if (!end || tokens.empty())
        return;
    if (!GetBaseClassDecl())
        SetBaseClassDecl(Decl()->GetPool().Make<NodeBaseClassDecl>(Decl()->GetPool()));
    NodeBaseClassDecl& bases = *GetBaseClassDecl();

    end->AddTokenBefore(bases.GetChildCount() > 0 ? Token::TokComma() : Token::TokColon());
    end->AddWhitespaceBefore();
    // Notes the ends of the entry before the move, which empties the list.
    const TokenRange entry{static_cast<Token*>(tokens.first()), static_cast<Token*>(tokens.last())};
    end->belonging_to()->move_before(end, tokens);
    // A `where` would otherwise run into the base's name; a "{" needs no blank.
    if (IsWord(end))
        end->AddWhitespaceBefore();
    bases.AddBaseClass(ConvertAccessTypeToCToken(access), entry.first, name)->SetTokens(entry);
}

void NodeClassDef::AddBaseClass(AccessTypes access, const char* name)
{
    List tokens;
    Token* nameToken = Token::TokString(name);
    tokens.append(MakeAccessWord(access));
    tokens.append(Token::Space());
    tokens.append(nameToken);
    auto& id = Decl()->GetPool().Make<NodeID>(*QualName::GetName(name), Modifiers(), nameToken, nameToken);
    AddBaseClass(access, tokens, id);
}

void NodeClassDef::CopyBaseClass(const NodeBaseClass& base)
{
    const std::unique_ptr<List> copy = base.GetTokenCopy();
    if (!copy)
        return;
    const NodeID& name = *base.GetID();
    // Counts from the front of the copy, so this has to happen before an access word is put there.
    auto& id = Decl()->GetPool().Make<NodeID>(*QualName::GetName(name.GetName()->GetText()), Modifiers(),
                                              CounterpartIn(*copy, base.GetTokens(), name.GetFirstToken()),
                                              CounterpartIn(*copy, base.GetTokens(), name.GetLastToken()));

    const AccessTypes access = base.GetAccessType();
    // `struct A : B` means public, but the same words in a class mean private; there the copy
    // becomes `public B`.
    if (!base.HasAccessWord() && access != Decl()->GetDefaultAccess() && !IsJavaLike(GetLanguage())) {
        copy->prepend(Token::Space());
        copy->prepend(MakeAccessWord(access));
    }
    AddBaseClass(access, *copy, id);
}

/// The body's "{", or the `where` of a generic class in C#.
Token* NodeClassDef::FindEndOfBases() const
{
    Token* open = Body() ? Body()->GetFirstToken() : nullptr;
    if (open && GetLanguage() == NodeLanguage::CSharp) {
        for (Token& token : TokenRange{GetNameNode()->GetLastToken(), open}) {
            if (token.is(Tavik::TOK_ID) && HasText(&token, "where"))
                return &token;
        }
    }
    return open;
}
