#include "parser/grammar/LookAhead.h"

#include "parser/grammar/Words.h"

using namespace Tavik;

namespace {

constexpr std::string_view kAttributeWords[] = {"__attribute__", "__attribute", "__declspec", "alignas",
                                                "_Alignas",      "_Pragma",     "__pragma"};
constexpr std::string_view kClassSpecifiers[] = {"final", "__final", "sealed", "abstract"};
constexpr std::string_view kJavaHeadClauses[] = {"where", "permits"};
constexpr std::string_view kFuncSpecifiers[] = {"final", "noexcept", "override", "sealed", "abstract"};
constexpr std::string_view kNullPointers[] = {"nullptr", "NULL"};

/// Keeps a long row of macro calls from being searched to its end for each of them.
constexpr int kMaxSuffixItems = 32;

/// The token itself, or the end of the round brackets that follow it.
Token* EndWithArguments(Token* token)
{
    Token* next = NextInBranch(token);
    return IsKind(next, TOK_OPEN_ROUND) ? MatchingBracket(next) : token;
}

bool StartsHeadClause(const Token* token, NodeLanguage language)
{
    return IsKind(token, TOK_EXTENDS, TOK_IMPLEMENTS) || (IsJavaLike(language) && IsOneOf(token, kJavaHeadClauses));
}

/// Reads the words between a structure keyword and its bases or body, of which all but the name are attributes or
/// macros. Returns the token after them; `plainNames` counts those that do not look like macros.
Token* ReadHeadNames(const Token& keyword, NodeLanguage language, WrittenName& headName, int& plainNames)
{
    Token* token = NextInBranch(&keyword);
    if (keyword.is(TOK_ENUM) && IsKind(token, TOK_CLASS, TOK_STRUCT))
        token = NextInBranch(token);
    while (token && !(headName && StartsHeadClause(token, language))) {
        Token* last = EndOfAttribute(token);
        if (!last && IsMacroName(token) && (!headName || keyword.is(TOK_NAMESPACE)) &&
            IsKind(NextInBranch(token), TOK_OPEN_ROUND))
            last = EndWithArguments(token);
        if (!last && headName && IsOneOf(token, kClassSpecifiers))
            last = token;
        if (!last) {
            const WrittenName name = ReadName(token);
            if (!name)
                break;
            if (!IsMacroName(name.last) || plainNames == 0)
                headName = name;
            plainNames += !IsMacroName(name.last);
            last = name.end;
        }
        token = NextInBranch(last);
    }
    return token;
}

bool IsDeclaratorNoise(const Token* token)
{
    return IsKind(token, TOK_CONST, TOK_VOLATILE, TOK_RESTRICT, TOK_CDECL, TOK_STDCALL, TOK_FASTCALL);
}

bool CanBeInParameter(Token* token, bool isFirst)
{
    if (IsWord(token)) {
        const bool isOperand = IsKind(token, TOK_BOOL_VAL, TOK_THIS, TOK_NEW, TOK_SIZEOF, TOK_STATIC_CAST,
                                      TOK_CONST_CAST, TOK_REINTERPRET_CAST) ||
                               IsOneOf(token, kNullPointers);
        if (isOperand || !isFirst || IsMacroName(token) || IsTypeOfWord(token) || EndOfAttribute(token))
            return !isOperand;
        const Token* afterName = NextInBranch(ReadName(token).end);
        return !IsKind(afterName, TOK_OPEN_ROUND) ||
               IsKind(NextInBranch(MatchingBracket(afterName)), TOK_OPEN_ROUND, TOK_OPEN_SQUARE);
    }
    if (IsKind(token, TOK_COLON_COLON, TOK_ELLIPSIS) || EndOfAttribute(token))
        return true;
    return !isFirst &&
           (IsPointerMark(token) || IsKind(token, TOK_OPEN_ROUND, TOK_OPEN_SQUARE) || EndOfGroup(token) != token) &&
           !token->is(TOK_OPEN_CURLY);
}

/// Reads what follows a function's parameters, one item at a time.
class SuffixReader {
public:
    SuffixReader(Token& close, const FuncContext& context) : m_Context(context) { m_End.close = &close; }

    std::optional<FuncEnd> Read()
    {
        Token* token = NextInBranch(m_End.close);
        for (int items = 0; token && items < kMaxSuffixItems; ++items) {
            if (IsEnd(token)) {
                m_End.next = token->is(TOK_TRY) ? NextInBranch(token) : token;
                return m_End;
            }
            Token* last = ReadItem(token);
            if (!last)
                break;
            m_End.suffix.tokens = {m_End.suffix.tokens ? m_End.suffix.tokens.first : token, last};
            token = NextInBranch(last);
        }
        return std::nullopt;
    }

private:
    bool IsEnd(const Token* token) const
    {
        if (token->is(TOK_ASSIGN))
            return m_Context.isPointcut && !IsKind(NextInBranch(token), TOK_ZERO_VAL);
        return IsKind(token, TOK_SEMI_COLON, TOK_COMMA, TOK_COLON, TOK_OPEN_CURLY, TOK_TRY);
    }

    /// The last token before the one that `isEnd` accepts.
    template <class Predicate>
    static Token* ReadUntil(Token* first, Predicate isEnd)
    {
        Token* last = first;
        const Token* end = FindAtSameLevel(NextInBranch(first), isEnd);
        for (Token* token = first; token && token != end; token = NextInBranch(token))
            last = token;
        return last;
    }

    static Token* ReadUntilKind(Token* first, CTokens kind)
    {
        return ReadUntil(first, [kind](const Token* token) { return token->is(kind); });
    }

    /// Returns the item's last token.
    Token* ReadItem(Token* token)
    {
        if (Token* last = EndOfAttribute(token))
            return last;
        if (m_Context.isAdvice)
            return ReadUntilKind(token, TOK_COLON);
        const bool isJavaLike = IsJavaLike(m_Context.language);
        switch (token->type()) {
        case TOK_CONST: m_End.suffix.constWord = token; return token;
        case TOK_AND:
        case TOK_AND_AND: m_End.suffix.referenceMark = token; return token;
        case TOK_VOLATILE: m_End.suffix.volatileWord = token; return token;
        case TOK_RESTRICT: return token;
        case TOK_THROW: return isJavaLike ? ReadThrownTypes(token) : EndWithArguments(token);
        case TOK_OPEN_SQUARE: return isJavaLike ? MatchingBracket(token) : nullptr;
        case TOK_DEFAULT: return isJavaLike ? ReadUntilKind(token, TOK_DEFAULT) : nullptr;
        case TOK_ARROW: return ReadReturnType(token);
        case TOK_ASSIGN: return ReadDefinition(token);
        case TOK_CLOSE_ROUND: return ReadTypeSuffix(token);
        default: return ReadWord(token);
        }
    }

    static Token* ReadThrownTypes(Token* word)
    {
        return ReadUntil(word, [](const Token* token) { return IsKind(token, TOK_OPEN_CURLY, TOK_THROW); });
    }

    Token* ReadReturnType(Token* arrow)
    {
        Token* last = ReadUntil(arrow, [this](const Token* token) {
            return IsEnd(token) || IsKind(token, TOK_ASSIGN, TOK_ARROW) || IsOneOf(token, kFuncSpecifiers) ||
                   HasText(token, "requires");
        });
        if (last != arrow)
            m_End.suffix.returnType = {NextInBranch(arrow), last};
        return last;
    }

    Token* ReadDefinition(Token* assign)
    {
        Token* value = NextInBranch(assign);
        if (IsKind(value, TOK_GREATER) && IsJavaLike(m_Context.language)) { // `=> expression;`
            m_End.suffix.definedAs = value;
            return ReadUntilKind(value, TOK_SEMI_COLON);
        }
        if (!IsKind(value, TOK_ZERO_VAL, TOK_DEFAULT, TOK_DELETE))
            return nullptr;
        m_End.suffix.definedAs = value;
        return value;
    }

    Token* ReadTypeSuffix(Token* close)
    {
        if (m_Context.openGroups-- <= 0)
            return nullptr;
        Token* last = close;
        while (IsKind(NextInBranch(last), TOK_OPEN_ROUND, TOK_OPEN_SQUARE))
            last = MatchingBracket(NextInBranch(last));
        if (last)
            m_End.typeSuffix = {m_End.typeSuffix ? m_End.typeSuffix.first : close, last};
        return last;
    }

    Token* ReadWord(Token* word) const
    {
        if (IsOneOf(word, kFuncSpecifiers))
            return EndWithArguments(word);
        if (HasText(word, "requires"))
            return EndOfConstraints(word);
        if (HasText(word, "where"))
            return ReadUntil(word, [](const Token* token) {
                return IsKind(token, TOK_OPEN_CURLY, TOK_ASSIGN) || HasText(token, "where");
            });
        // Two macro calls on lines of their own are not a function and its attribute.
        if (!word->is(TOK_ID) || (m_Context.hasMacroName && HasLineBreakBetween(*m_End.close, word)))
            return nullptr;
        if (IsMacroName(word) || word->view().front() == '_')
            return EndWithArguments(word);
        const Token* next = NextInBranch(word);
        return next && IsEnd(next) ? word : nullptr;
    }

    FuncContext m_Context;
    FuncEnd m_End;
};

} // namespace

WrittenName ReadName(Token* first)
{
    WrittenName name;
    name.first = first;
    Token* token = IsKind(first, TOK_COLON_COLON) ? NextInBranch(first) : first;
    while (IsName(token)) {
        name.last = token;
        Token* arguments = MatchingAngle(NextInBranch(token));
        name.end = arguments ? arguments : token;

        Token* separator = NextInBranch(name.end);
        token = IsKind(separator, TOK_COLON_COLON, TOK_DOT) ? NextInBranch(separator) : nullptr;
        if (IsKind(token, TOK_TEMPLATE))
            token = NextInBranch(token);
    }
    return name;
}

Token* EndOfAttribute(Token* first)
{
    // One question of the kind: the parser asks this of every token in round brackets and declarations.
    if (!first || first->is_preprocessor() || first->is_directive())
        return nullptr;
    switch (first->type()) {
    case TOK_OPEN_SQUARE: return IsKind(NextInBranch(first), TOK_OPEN_SQUARE) ? MatchingBracket(first) : nullptr;
    case TOK_AT: {
        Token* name = NextInBranch(first);
        return IsKind(name, TOK_INTERFACE) ? first : EndWithArguments(ReadName(name).last);
    }
    case TOK_ID:
        if (!IsOneOf(first, kAttributeWords))
            return nullptr;
        [[fallthrough]];
    case TOK_ASM: {
        Token* last = EndWithArguments(first);
        return last == first ? nullptr : last;
    }
    default: return nullptr;
    }
}

Token* EndOfConstraints(Token* first)
{
    if (!HasText(first, "requires"))
        return nullptr;
    Token* last = nullptr;
    for (Token* joint = first; joint == first || IsKind(joint, TOK_AND_AND, TOK_OR_OR); joint = NextInBranch(last)) {
        Token* term = NextInBranch(joint);
        if (HasText(term, "requires")) // `requires(T t) { t.f(); }`
            last = MatchingBracket(NextInBranch(EndWithArguments(term)));
        else
            last = IsKind(term, TOK_OPEN_ROUND, TOK_BOOL_VAL) ? EndOfGroup(term) : EndWithArguments(ReadName(term).end);
    }
    return last;
}

Token* EndOfValue(const Token& start)
{
    return FindAtSameLevel(NextInBranch(&start), [](const Token* token) { return token->is(TOK_COMMA); });
}

Token* FindConditionalDeeperThan(Token* first, int maxDepth)
{
    int depth = 0;
    for (Token* token = first; token; token = token->next()) {
        depth = std::max(depth + ConditionalDepthChange(*token), 0);
        if (depth > maxDepth)
            return token;
    }
    return nullptr;
}

bool IsBalancedBranch(const Token& head)
{
    const Token* end = EndOfBranch(head);
    int depth = 0;
    for (const Token* token = EndOfDirective(head); token && token != end && depth >= 0;) {
        depth += static_cast<int>(token->is(TOK_OPEN_CURLY)) - static_cast<int>(token->is(TOK_CLOSE_CURLY));
        token = IsDirective(*token) ? EndOfDirectiveInBranch(*token) : token->next();
    }
    return depth == 0;
}

bool CanFollowClass(Token* token)
{
    if (IsKind(token, TOK_INLINE, TOK_STATIC)) { // also what the next declaration may begin with
        while (IsKind(token, TOK_INLINE, TOK_STATIC, TOK_CONST) || HasText(token, "constexpr"))
            token = NextInBranch(token);
        return StartsDeclarator(token);
    }
    return IsKind(token, TOK_SEMI_COLON, TOK_ID, TOK_CONST, TOK_VOLATILE, TOK_OPEN_ROUND) || IsPointerMark(token) ||
           (IsName(token) && !IsWord(NextInBranch(token)));
}

StructureHead ReadStructureHead(const Token& keyword, NodeLanguage language)
{
    StructureHead head;
    int plainNames = 0;
    Token* token = ReadHeadNames(keyword, language, head.name, plainNames);
    if (plainNames > 1 && IsKind(&keyword, TOK_STRUCT, TOK_UNION, TOK_ENUM)) // `struct stat status{};`
        return {};

    if (IsKind(token, TOK_COLON) || StartsHeadClause(token, language)) {
        head.colon = token->is(TOK_COLON) ? token : nullptr;
        token = FindAtSameLevel(token, [](const Token* next) { return next->is(TOK_OPEN_CURLY); });
        head.stop = token;
    }
    head.isCutOff = !token;
    head.body = IsKind(token, TOK_OPEN_CURLY) ? token : nullptr;
    return head;
}

std::optional<DeclaratorGroup> ReadDeclaratorGroup(Token& open, const Token& close, bool isParameter)
{
    Token* following = NextInBranch(&close);
    const bool hasSuffix = IsKind(following, TOK_OPEN_ROUND, TOK_OPEN_SQUARE) && !EndOfAttribute(following);
    Token* first = NextInBranch(&open);
    if (!hasSuffix && !IsPointerMark(first) && !(isParameter && first->is_identifier()))
        return std::nullopt;

    DeclaratorGroup group{{}, &open, 1, false};
    for (Token* token = NextInBranch(&open); token && token != &close; token = NextInBranch(group.beforeName)) {
        Token* last = EndOfAttribute(token);
        if (IsPointerMark(token) || token->is(TOK_XOR)) {
            group.hasPointerMark = true;
        } else if (token->is(TOK_OPEN_ROUND) && group.hasPointerMark && IsPointerMark(NextInBranch(token))) {
            ++group.depth;
        } else if (!last && !IsDeclaratorNoise(token)) {
            const WrittenName name = ReadName(token);
            Token* next = NextInBranch(name.end);
            // The class of a pointer to a member, or a calling convention.
            if (!IsKind(next, TOK_COLON_COLON, TOK_STAR) && !IsName(next)) {
                group.name = name;
                break;
            }
            last = next->is(TOK_COLON_COLON) ? next : name.end;
        }
        group.beforeName = last ? last : token;
    }
    const bool isBareName = group.beforeName == &open && NextInBranch(group.name.end) == &close;
    return group.hasPointerMark || isBareName ? std::optional(group) : std::nullopt;
}

bool StartsDeclarator(Token* token)
{
    if (IsPointerMark(token))
        return true;
    if (IsKind(token, TOK_OPEN_ROUND))
        return IsPointerMark(NextInBranch(token));
    const WrittenName name = ReadName(token);
    const Token* next = NextInBranch(name.end);
    if (IsKind(next, TOK_OPEN_ROUND))
        return !IsMacroName(name.last) && !IsTypeOfWord(token);
    return IsKind(next, TOK_SEMI_COLON, TOK_COMMA, TOK_ASSIGN, TOK_OPEN_SQUARE, TOK_OPEN_CURLY);
}

bool CanBeParameters(const Token& open)
{
    bool isFirst = true;
    for (Token* token = NextInBranch(&open); token && !token->is(TOK_CLOSE_ROUND);) {
        if (token->is(TOK_ASSIGN) && !isFirst) {
            token = EndOfValue(*token);
            continue;
        }
        if (!token->is(TOK_COMMA) && !CanBeInParameter(token, isFirst))
            return false;
        isFirst = token->is(TOK_COMMA);
        token = NextInBranch(EndOfGroup(token));
    }
    return true;
}

std::optional<FuncEnd> ReadFuncEnd(Token& close, const FuncContext& context)
{
    return SuffixReader(close, context).Read();
}

Token* FindBodyAfterInitializers(const Token& colon)
{
    // The braces of `size{0}` follow a name, and another entry or the body follows them.
    return FindAtSameLevel(NextInBranch(&colon), [](const Token* token) {
        if (!token->is(TOK_OPEN_CURLY))
            return false;
        return IsKind(PrevSignificant(token), TOK_CLOSE_ROUND, TOK_CLOSE_CURLY) ||
               !IsKind(NextInBranch(MatchingBracket(token)), TOK_COMMA, TOK_OPEN_CURLY, TOK_ELLIPSIS);
    });
}
