#include "parser/tree/NodeInitDecl.h"

#include "parser/tree/NodeFuncDef.h"

#include <algorithm>

using namespace Tavik;

namespace {

Initializer ReadInitializer(Token* first, const Token* end, Token* (*next)(const Token*))
{
    Initializer entry{{first, first}, {first, first}, {}};
    for (Token* token = first; token && token != end && !token->is(TOK_COMMA);) {
        Token* last = EndOfGroup(token);
        if (!last)
            break;
        if (IsKind(token, TOK_OPEN_ROUND, TOK_OPEN_CURLY)) {
            entry.name.last = entry.tokens.last;
            entry.arguments = {token, last};
        } else if (!entry.arguments) {
            entry.name.last = last;
        }
        entry.tokens.last = last;
        token = next(last);
    }
    return entry;
}

} // namespace

std::vector<Initializer> InitializersOf(const NodeFuncDef* def)
{
    return def && def->Init() ? def->Init()->GetInitializers() : std::vector<Initializer>();
}

Tavik::Token* Initializer::Word() const
{
    Tavik::Token* word = LastWordOfName(name);
    return word ? word : name.first;
}

std::vector<Initializer> NodeInitDecl::GetInitializers() const
{
    std::vector<Initializer> entries;
    if (!GetTokens())
        return entries;
    const Token* end = NextInBranch(GetLastToken());
    for (Token* token = NextInBranch(GetFirstToken()); token && token != end; token = NextInBranch(token)) {
        if (token->is(TOK_COMMA))
            continue;
        entries.push_back(ReadInitializer(token, end, NextInBranch));
        token = entries.back().tokens.last;
    }
    return entries;
}

std::vector<BranchInitializer> NodeInitDecl::GetInitializersOfEveryBranch() const
{
    std::vector<BranchInitializer> entries;
    const Token* end = m_pFunc && m_pFunc->Body() ? m_pFunc->Body()->GetFirstToken() : nullptr;
    if (!GetTokens() || !end)
        return entries;
    std::vector<BranchInitializer::Branch> branches;
    const auto enter = [&](const Token& directive) {
        const int kind = directive.type();
        if (ConditionalDepthChange(directive) > 0)
            branches.push_back({&directive, &directive});
        else if (branches.empty())
            return;
        else if (kind == TOK_PRE_ENDIF)
            branches.pop_back();
        else if (kind == TOK_PRE_ELIF || kind == TOK_PRE_ELSE)
            branches.back().head = &directive;
    };
    for (Token* token = GetFirstToken()->next(); token && token != end; token = token->next()) {
        if (token->is_preprocessor()) {
            enter(*token);
            if (IsIfZero(*token) && (token = EndOfBranch(*token)) != nullptr)
                enter(*token);
            token = token ? EndOfDirective(*token) : nullptr;
            if (!token)
                break;
        } else if (!IsBlank(*token) && !IsDirective(*token) && !token->is(TOK_COMMA)) {
            entries.push_back({ReadInitializer(token, end, NextBeforeDirective), branches});
            token = entries.back().entry.tokens.last;
        }
    }
    return entries;
}

namespace {

using Branches = std::vector<BranchInitializer::Branch>;

bool IsSameBranch(const BranchInitializer::Branch& a, const BranchInitializer::Branch& b)
{
    return a.head == b.head;
}

/// Whether the entries initialise the member wherever the branches lead: one stands in the innermost of them, or
/// in every branch of a conditional there that ends with `#else`.
bool InitializesThere(const std::vector<const BranchInitializer*>& named, const Branches& region)
{
    std::vector<const Token*> tried;
    for (const BranchInitializer* entry : named) {
        const Branches& branches = entry->branches;
        if (branches.size() < region.size() ||
            !std::equal(region.begin(), region.end(), branches.begin(), IsSameBranch))
            continue;
        if (branches.size() == region.size())
            return true;
        Branches inner = region;
        inner.push_back(branches[region.size()]);
        const Token* last = inner.back().conditional;
        if (std::find(tried.begin(), tried.end(), last) != tried.end())
            continue;
        tried.push_back(last);
        bool isInEach = true;
        for (const Token* head = last; isInEach && head && head->type() != TOK_PRE_ENDIF;
             last = head, head = EndOfBranch(*head)) {
            inner.back().head = head;
            isInEach = InitializesThere(named, inner);
        }
        if (isInEach && last->type() == TOK_PRE_ELSE)
            return true;
    }
    return false;
}

} // namespace

bool InitializesInEveryBranch(const std::vector<BranchInitializer>& entries, std::string_view name)
{
    std::vector<const BranchInitializer*> named;
    for (const BranchInitializer& entry : entries)
        if (CodeOf(entry.entry.name) == name)
            named.push_back(&entry);
    return InitializesThere(named, {});
}

void NodeInitDecl::CopyInitializerTokens(const NodeInitDecl* source, Token* position)
{
    const TokenRange moved = source ? source->GetTokens() : TokenRange();
    if (!moved || !position)
        return;
    List tokens;
    moved.first->belonging_to()->cut(tokens, moved.first, moved.last);
    position->belonging_to()->move(position, tokens);
    if (!GetFirstToken())
        SetFirstToken(moved.first);
    if (!GetLastToken() || GetLastToken() == position)
        SetLastToken(moved.last);
}

void NodeInitDecl::AddInitializer(const NodeInitDecl& other)
{
    Token* colon = GetFirstToken();
    if (!IsKind(colon, TOK_COLON) || !IsKind(other.GetTokens().first, TOK_COLON))
        return;
    colon->AddTokenAfter(Token::TokComma());
    CopyInitializerTokens(&other, colon);
    RemoveToken(*other.GetFirstToken());
}

void NodeInitDecl::RemoveInitializers(const char* name)
{
    for (const Initializer& entry : GetInitializers()) {
        if (CodeOf(entry.name) == name) {
            RemoveInitializer(entry);
            return;
        }
    }
}

namespace {

/// The comments around an entry speak of the list as well, and stay; so do the directives.
void RemoveCode(TokenRange range)
{
    for (Token& token : range)
        if (token.is_code())
            RemoveToken(token);
}

/// Whether the directives in the range form whole conditionals, which hold nothing but code of the range.
bool HoldsOnlyWholeConditionals(TokenRange range)
{
    int depth = 0;
    for (const Token& token : range) {
        const bool isBranch = token.type() == TOK_PRE_ELIF || token.type() == TOK_PRE_ELSE;
        if (token.is_preprocessor() && ConditionalDepthChange(token) == 0 && !isBranch)
            return false;
        depth += ConditionalDepthChange(token);
        if (depth < 0)
            return false;
    }
    return depth == 0;
}

/// The conditionals inside an entry's parentheses go with it, as they would part the entries around it otherwise.
void RemoveEntry(const Initializer& entry)
{
    if (!HoldsOnlyWholeConditionals(entry.tokens)) {
        RemoveTokens(entry.tokens);
        return;
    }
    for (Token& token : entry.tokens)
        RemoveToken(token);
}

} // namespace

bool NodeInitDecl::RemoveInitializer(const Initializer& entry)
{
    Token* before = PrevBeforeDirective(entry.tokens.first);
    Token* after = NextBeforeDirective(entry.tokens.last);
    if (IsKind(after, TOK_COMMA)) {
        RemoveEntry(entry);
        RemoveCode({entry.tokens.last, after});
    } else if (IsKind(before, TOK_COMMA)) {
        RemoveCode({before, entry.tokens.first});
        RemoveEntry(entry);
        if (IsKind(after, TOK_OPEN_CURLY))
            RemoveCode({entry.tokens.last, GetLastToken()});
    } else if (before == GetFirstToken() && after && m_pFunc)
        m_pFunc->DeleteInitializer();
    else
        return false;
    return true;
}

bool NodeInitDecl::RemoveHead(const Initializer& entry)
{
    if (PrevBeforeDirective(entry.tokens.first) != GetFirstToken() || NextBeforeDirective(entry.tokens.last))
        return false;
    RemoveEntry(entry);
    return true;
}

bool NodeInitDecl::MoveBehind(const Initializer& entry, Token& position, bool opensBranches)
{
    Token* comma = PrevBeforeDirective(entry.tokens.first);
    if (!IsKind(comma, TOK_COMMA) || &position == entry.tokens.last)
        return false;
    if (GetLastToken() == entry.tokens.last)
        SetLastToken(comma->prev());
    else if (GetLastToken() == &position)
        SetLastToken(entry.tokens.last);
    List tokens;
    comma->belonging_to()->cut(tokens, comma, entry.tokens.last);
    position.belonging_to()->move(&position, tokens);
    if (&position == GetFirstToken() && opensBranches) {
        RemoveToken(*comma);
    } else if (&position == GetFirstToken()) {
        List separator;
        comma->belonging_to()->cut(separator, comma, comma);
        entry.tokens.last->belonging_to()->move(entry.tokens.last, separator);
    }
    return true;
}

void NodeInitDecl::Reorder(const std::vector<size_t>& order)
{
    const std::vector<Initializer> entries = GetInitializers();
    if (order.size() != entries.size())
        return;
    const bool endsWithEntry = !entries.empty() && GetLastToken() == entries.back().tokens.last;
    std::vector<Token*> places;
    std::vector<List> cut(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const TokenRange tokens = entries[i].tokens;
        places.push_back(tokens.first->prev());
        tokens.first->belonging_to()->cut(cut[i], tokens.first, tokens.last);
    }
    for (size_t i = 0; i < entries.size(); ++i)
        places[i]->belonging_to()->move(places[i], cut[order[i]]);
    if (endsWithEntry)
        SetLastToken(entries[order.back()].tokens.last);
}
