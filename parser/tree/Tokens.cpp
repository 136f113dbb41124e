/*
 * Walks, matches, prints and edits the token list. The forward walks share NextCode and differ in
 * what they do at a directive: go on behind its line, stop, or follow one branch of a conditional.
 * Bracket matching uses the walk through one branch, so that brackets repeated in an `#else` are
 * not counted twice. A search that fails gives null, and the walks accept null, so calls can be
 * chained. Removal blanks a token in place and leaves it in the list, which keeps pointers to it
 * usable.
 */
#include "parser/tree/Tokens.h"

#include <algorithm>

using namespace Tavik;

namespace {

/// No real code nests "(", "[" or "<" deeper. Giving up there keeps a text full of unclosed ones from being searched
/// to its end for each of them.
constexpr int kMaxBracketDepth = 256;

bool EndsLine(const Token& token)
{
    return token.type() == TOK_WHITESPACE && token.get_line_breaks() > 0;
}

template <class... Kinds>
bool IsPreprocessor(const Token& token, Kinds... kinds)
{
    return token.is_preprocessor() && ((token.type() == kinds) || ...);
}

// `skipDirective` gives the token at which the walk resumes, or null to end it. That token is
// examined in turn, so it may be the line break behind the directive.
template <class SkipDirective>
Token* NextCode(const Token* from, SkipDirective skipDirective)
{
    Token* token = from ? from->next() : nullptr;
    // Most tokens are code, which is neither blank nor part of a directive.
    while (token && (token->type() == TOK_WHITESPACE || !token->is_code())) {
        if (IsBlank(*token))
            token = token->next();
        else if (IsDirective(*token))
            token = skipDirective(*token);
        else
            break;
    }
    return token;
}

/// The head of the directive whose line ends with this line break, if there is one.
Token* DirectiveEndingAt(const Token& lineBreak)
{
    // The walk goes on to the start of the line after a hit, so the leftmost directive token wins.
    Token* head = nullptr;
    for (Token* token = lineBreak.prev(); token && !EndsLine(*token); token = token->prev()) {
        if (IsDirective(*token))
            head = token;
    }
    return head;
}

// Counts curly braces alone and has no depth limit, so a stray "(" inside a body does not spoil
// the match.
Token* MatchingCurly(const Token& open)
{
    int depth = 1;
    for (Token* token = NextInBranch(&open); token; token = NextInBranch(token)) {
        if (token->type() == TOK_OPEN_CURLY)
            ++depth;
        else if (token->type() == TOK_CLOSE_CURLY && --depth == 0)
            return token;
    }
    return nullptr;
}

Token* MatchingNestedBracket(const Token& open, CTokens closeKind)
{
    // One counter serves all three kinds, and only the last closer is compared with the wanted
    // kind. From the "(" of `([)]` the depth goes 2, 1, 0 and ends at "]", which gives null.
    int depth = 1;
    for (Token* token = NextInBranch(&open); token && depth <= kMaxBracketDepth; token = NextInBranch(token)) {
        if (IsKind(token, TOK_OPEN_ROUND, TOK_OPEN_SQUARE, TOK_OPEN_CURLY))
            ++depth;
        else if (IsKind(token, TOK_CLOSE_ROUND, TOK_CLOSE_SQUARE, TOK_CLOSE_CURLY) && --depth == 0)
            return token->is(closeKind) ? token : nullptr;
    }
    return nullptr;
}

bool StandsBetweenBlanks(const Token& token)
{
    return token.prev() && IsBlank(*token.prev()) && token.next() && IsBlank(*token.next());
}

/// The "}" of `Trait<T>{}` or `size_t{3}` among template arguments; null for braces that are more likely a body.
Token* EndOfBracedArgument(const Token& open, const Token& previous)
{
    Token* close = MatchingNestedBracket(open, TOK_CLOSE_CURLY);
    // Empty braces count as a value unless a ")" precedes them, as in `f() {}`. Braces with
    // content count only if the argument or the list ends right behind them.
    const bool isEmptyValue = close == NextInBranch(&open) && !previous.is(TOK_CLOSE_ROUND);
    return isEmptyValue || IsKind(NextInBranch(close), TOK_GREATER, TOK_RSHIFT, TOK_COMMA) ? close : nullptr;
}

Token* FindClosingAngle(const Token& open, bool isTemplateHeader, bool spacedLessCompares)
{
    // In `A<B<C>>` the second "<" raises the depth to 2 and ">>" lowers it to 0. Begun at the
    // inner "<", the search falls from 1 to -1 at the same ">>", so both lists end at one token
    // and callers must expect that.
    int depth = 1;
    const Token* previous = &open;
    for (Token* token = NextInBranch(&open); token && depth <= kMaxBracketDepth; token = NextInBranch(token)) {
        switch (token->type()) {
        case TOK_LESS: depth += IsWord(previous) && !(spacedLessCompares && StandsBetweenBlanks(*token)); break;
        case TOK_GREATER: depth -= 1; break;
        // Before an integer literal ">>" is a shift, as in `Flag<N >> 1>`.
        case TOK_RSHIFT: depth -= IsKind(NextInBranch(token), TOK_INT_VAL) ? 0 : 2; break;
        case TOK_OPEN_ROUND:
        // Whatever stands in brackets is stepped over, so the ">" in `A<(x > y)>` closes nothing.
        // Without a match the token becomes null, and the loop step then ends the search.
        case TOK_OPEN_SQUARE: token = MatchingBracket(token); break;
        case TOK_OPEN_CURLY: token = EndOfBracedArgument(*token, *previous); break;
        case TOK_ASSIGN:
            // Only a template header may hold a "=" at this level, for a default.
            if (!isTemplateHeader)
                return nullptr;
            break;
        case TOK_CLOSE_ROUND:
        case TOK_CLOSE_SQUARE:
        case TOK_CLOSE_CURLY:
        // A closer without its opener, or the end of the statement, shows that the "<" was a
        // comparison, as in `if (a < b)`.
        case TOK_SEMI_COLON: return nullptr;
        default: break;
        }
        if (depth <= 0)
            return token;
        previous = token;
    }
    return nullptr;
}

} // namespace

bool IsIfZero(const Token& head)
{
    if (!IsPreprocessor(head, TOK_PRE_IF))
        return false;
    // `0`, also in brackets, with a suffix such as `0L`, or `false`.
    Str condition;
    for (const Token* token = head.next(); token && !EndsLine(*token); token = token->next())
        if (!IsBlank(*token) && !IsKind(token, TOK_OPEN_ROUND, TOK_CLOSE_ROUND))
            condition << token->view();
    // `(0L)` is joined to `0L` and passes, while `0 && X` becomes `0&&X` and fails at the "&".
    const std::string_view text = condition.View();
    return text == "false" || (!text.empty() && text[0] == '0' && text.find_first_not_of("uUlL", 1) == text.npos);
}

bool IsAccessLabel(const Token* token)
{
    // The colon tells a label from the access word of a base class, as in `class A : public B`.
    return IsKind(token, TOK_PUBLIC, TOK_PROTECTED, TOK_PRIVATE) && IsKind(NextSignificant(token), TOK_COLON);
}

bool IsBuiltInType(const Token* token)
{
    return IsKind(token, TOK_VOID, TOK_BOOL, TOK_CHAR, TOK_WCHAR_T, TOK_SHORT, TOK_INT, TOK_LONG, TOK_FLOAT, TOK_DOUBLE,
                  TOK_SIGNED, TOK_UNSIGNED);
}

bool IsMacroName(const Token* token)
{
    if (!IsKind(token, TOK_ID))
        return false;
    int capitals = 0;
    for (const char c : token->view()) {
        if (c >= 'a' && c <= 'z')
            return false;
        // Digits and underscores neither count nor disqualify: `API_2` has three capitals and
        // passes.
        capitals += c >= 'A' && c <= 'Z';
    }
    return capitals > 1; // T and T1 are template parameters
}

Token* EndOfDirective(const Token& head)
{
    // The result is the line break itself, or null where the directive ends the list.
    Token* token = head.next();
    while (token && !EndsLine(*token))
        token = token->next();
    return token;
}

Token* NameOnItsLine(const Token& head)
{
    Token* token = head.next();
    while (token && token->type() == TOK_WHITESPACE && token->get_line_breaks() == 0)
        token = token->next();
    return IsWord(token) ? token : nullptr;
}

Token* NextSignificant(const Token* token)
{
    // Enters every branch of a conditional, so the code of an `#if` and of its `#else` are both
    // visited.
    return NextCode(token, EndOfDirective);
}

Token* PrevSignificant(const Token* token)
{
    for (Token* previous = token ? token->prev() : nullptr; previous; previous = previous->prev()) {
        if (!IsBlank(*previous))
            return previous;
        // A directive is recognised only from the line break behind it. Jumping to its head lets
        // the loop go on with what stands before it.
        if (Token* head = EndsLine(*previous) ? DirectiveEndingAt(*previous) : nullptr)
            previous = head;
    }
    return nullptr;
}

Token* NextBeforeDirective(const Token* token)
{
    return NextCode(token, [](const Token&) -> Token* { return nullptr; });
}

Token* PrevBeforeDirective(const Token* token)
{
    for (Token* previous = token ? token->prev() : nullptr; previous; previous = previous->prev()) {
        if (!IsBlank(*previous))
            return IsDirective(*previous) ? nullptr : previous;
        // The line break comes first on the way back, so the directive is noticed before its last
        // words could be returned as code.
        if (EndsLine(*previous) && DirectiveEndingAt(*previous))
            return nullptr;
    }
    return nullptr;
}

Token* NextInBranch(const Token* token)
{
    return NextCode(token, EndOfDirectiveInBranch);
}

Token* EndOfDirectiveInBranch(const Token& head)
{
    // In `#if X a #else b #endif c` the walk enters the first branch and, on meeting `#else`,
    // jumps behind `#endif`, giving a and c. An `#elif` chain is followed to its `#endif` in the
    // same way. For `#if 0` only the first branch is skipped, and the next one is entered whatever
    // its condition. An unclosed branch ends the walk.
    const Token* directive = &head;
    if (IsIfZero(head)) {
        directive = EndOfBranch(head);
    } else {
        while (directive && IsPreprocessor(*directive, TOK_PRE_ELIF, TOK_PRE_ELSE))
            directive = EndOfBranch(*directive);
    }
    return directive ? EndOfDirective(*directive) : nullptr;
}

Token* NextCompiled(const Token* token)
{
    return NextCode(token, EndOfDirectiveOutsideIfZero);
}

Token* EndOfDirectiveOutsideIfZero(const Token& head)
{
    // Unlike NextInBranch, this visits all alternatives except the branch under an `#if 0`.
    return IsIfZero(head) ? EndOfDirectiveInBranch(head) : EndOfDirective(head);
}

Token* EndOfBranch(const Token& head)
{
    int depth = 0;
    for (Token* token = head.next(); token; token = token->next()) {
        // The test precedes the count, so the `#endif` of a nested conditional is still seen at
        // depth 1 and only then lowers it to 0.
        if (depth == 0 && IsPreprocessor(*token, TOK_PRE_ELIF, TOK_PRE_ELSE, TOK_PRE_ENDIF))
            return token;
        depth += ConditionalDepthChange(*token);
    }
    return nullptr;
}

Token* EndOfEmptyTemplateHeader(const Token* keyword)
{
    const Token* open = IsKind(keyword, TOK_TEMPLATE) ? NextSignificant(keyword) : nullptr;
    Token* close = HasText(open, "<") ? NextSignificant(open) : nullptr;
    return HasText(close, ">") ? close : nullptr;
}

Token* MatchingBracket(const Token* open)
{
    if (IsKind(open, TOK_OPEN_CURLY))
        return MatchingCurly(*open);
    if (IsKind(open, TOK_OPEN_ROUND))
        return MatchingNestedBracket(*open, TOK_CLOSE_ROUND);
    if (IsKind(open, TOK_OPEN_SQUARE))
        return MatchingNestedBracket(*open, TOK_CLOSE_SQUARE);
    return nullptr;
}

bool NestsTooDeeplyToMatch(const Token& open)
{
    // Tells the two reasons for a failed match apart: true only if the bracket does close, but
    // behind more levels than MatchingNestedBracket follows. Both must use the same limit and
    // count the opening bracket as level 1.
    int depth = 1;
    int deepest = depth;
    for (const Token* token = NextInBranch(&open); token; token = NextInBranch(token)) {
        if (IsKind(token, TOK_OPEN_ROUND, TOK_OPEN_SQUARE, TOK_OPEN_CURLY))
            deepest = std::max(deepest, ++depth);
        else if (IsKind(token, TOK_CLOSE_ROUND, TOK_CLOSE_SQUARE, TOK_CLOSE_CURLY) && --depth == 0)
            return deepest > kMaxBracketDepth;
    }
    return false;
}

Token* EndOfHandler(const Token& catchWord)
{
    // From the inside out this finds the "(" behind `catch`, its ")", the "{" and its "}". A
    // missing piece gives null, which passes through the remaining calls.
    return MatchingBracket(NextInBranch(MatchingBracket(NextInBranch(&catchWord))));
}

Token* MatchingAngle(const Token* open)
{
    if (!IsKind(open, TOK_LESS))
        return nullptr;
    const bool isTemplateHeader = IsKind(PrevSignificant(open), TOK_TEMPLATE);
    // The first try counts each "<" behind a word as an opener. In `Flag<N < 3>` that leaves the
    // depth at 1 after the ">", so the second try ignores a "<" between blanks and finds the
    // close. If `open` itself stands between blanks, it is taken for a comparison and not tried
    // again.
    if (Token* close = FindClosingAngle(*open, isTemplateHeader, false))
        return close;
    // Only the layout tells the comparison in `Flag<N < 3>` from a list that is never closed.
    return StandsBetweenBlanks(*open) ? nullptr : FindClosingAngle(*open, isTemplateHeader, true);
}

Token* EndOfGroup(Token* token)
{
    if (IsKind(token, TOK_OPEN_ROUND, TOK_OPEN_SQUARE, TOK_OPEN_CURLY))
        return MatchingBracket(token);
    if (!IsKind(token, TOK_LESS))
        return token;
    const Token* previous = PrevSignificant(token);
    // A "<" that opens no list stands for itself, so a walk goes on behind it, whereas an
    // unmatched round, square or curly bracket gives null and ends the walk.
    Token* close = IsWord(previous) || IsKind(previous, TOK_DOT) ? MatchingAngle(token) : nullptr;
    return close ? close : token;
}

Token* LastWordOfName(TokenRange name)
{
    Token* word = nullptr;
    for (Token& token : name) {
        // Stopping at the arguments makes `A::B<C>` give `B`, not `C`.
        if (HasText(&token, "<"))
            break;
        if (IsWord(&token))
            word = &token;
    }
    return word;
}

TokenRange AliasedType(const Token& name, bool ofTemplate)
{
    const auto endsStatement = [](const Token* token) {
        return !token || IsKind(token, TOK_SEMI_COLON, TOK_OPEN_CURLY, TOK_CLOSE_CURLY, TOK_COLON);
    };
    Token* before = PrevSignificant(&name);
    if (before->is(TOK_USING)) {
        // A ">" before `using` belongs to a template header, so the alias is a template, which the
        // caller has to ask for.
        if (!ofTemplate && IsKind(PrevSignificant(before), TOK_GREATER, TOK_RSHIFT))
            return {};
        // Two steps from the name, over the "=".
        Token* first = NextSignificant(NextSignificant(&name));
        Token* last = first;
        for (Token* token = first; !endsStatement(token); token = NextSignificant(EndOfGroup(token)))
            last = EndOfGroup(token);
        return endsStatement(first) ? TokenRange() : TokenRange{first, last};
    }
    Token* first = before;
    // For `typedef unsigned long Size` the walk goes back from `long` to `unsigned`, which follows
    // `typedef`. Reaching the end of another statement first means that this is no typedef, and
    // the range is empty.
    while (!endsStatement(first) && !IsKind(PrevSignificant(first), TOK_TYPEDEF))
        first = PrevSignificant(first);
    return endsStatement(first) ? TokenRange() : TokenRange{first, before};
}

bool HasLineBreakBetween(const Token& first, const Token* last)
{
    for (const Token* token = first.next(); token && token != last; token = token->next()) {
        if (EndsLine(*token))
            return true;
    }
    return false;
}

Str TextOf(TokenRange range)
{
    Str text;
    for (const Token& token : range)
        text << token.view();
    return text;
}

Str CodeOf(TokenRange range)
{
    return CodeOf(range, [](const Token& token) { return token.view(); });
}

Str CodeOf(TokenRange range, const std::function<std::string_view(const Token&)>& spell)
{
    Str text;
    bool inDirective = false;
    bool needsBlank = false;
    for (const Token& token : range) {
        // The line break that ends a directive is no longer part of it, but is blank and so
        // dropped as well.
        inDirective = (inDirective || IsDirective(token)) && !EndsLine(token);
        if (inDirective || IsBlank(token)) {
            // A run of blanks becomes one space, written only before the next token, so none leads
            // or trails. A removed token has empty text and asks for no space by itself.
            needsBlank = !text.IsEmpty() && (needsBlank || !token.view().empty());
            continue;
        }
        text << (needsBlank ? " " : "") << spell(token);
        needsBlank = false;
    }
    return text;
}

Str Unspaced(const Str& written)
{
    const std::string_view code = written.View();
    Str text;
    char quote = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        // An escaped character is copied with its backslash, so the quote in `"a \" b"` does not
        // end the literal and its blanks stay.
        if (quote && c == '\\' && i + 1 < code.size()) {
            text << c << code[++i];
            continue;
        }
        if (quote && c == quote)
            quote = 0;
        else if (!quote && (c == '"' || c == '\''))
            quote = c;
        else if (!quote && c == ' ')
            continue;
        text << c;
    }
    return text;
}

Token* InsertBefore(Token& token, const char* text)
{
    return token.AddTokenBefore(Token::TokString(text));
}

Token* InsertAfter(Token& token, const char* text)
{
    return token.AddTokenAfter(Token::TokString(text));
}

void RemoveToken(Token& token)
{
    // The token stays linked as empty whitespace, so a walk that holds it can still go on from it.
    token.reset(TOK_WHITESPACE, "", Token::white_id);
}

void RemoveTokens(TokenRange range)
{
    bool inDirective = false;
    for (Token& token : range) {
        if (IsDirective(token) && !inDirective) {
            inDirective = true;
            // The line breaks ahead of the directive may just have been blanked, and a directive
            // must begin its own line. The new token goes before the current one, so the loop does
            // not meet it.
            if (token.prev() && !EndsLine(*token.prev()))
                token.AddTokenBefore(Token::LineFeed());
        }
        // Directives stay whole, including the line break that ends them, so the conditionals
        // around the removed code remain balanced.
        if (!inDirective)
            RemoveToken(token);
        else if (EndsLine(token))
            inDirective = false;
    }
}
