/*
 * Turns the tokens of a declared type into its written text and a key for comparing parameter
 * types. Describe collects the tokens before and after the name into one list, from which the text
 * is made directly. For the key, they are first spread over a list of words. Each segment of that
 * list, be it the type itself, a template argument or a parameter, begins with five slots, so `int
 * const` and `const int` fill the same places. The word lists are scratch space that Describe must
 * reset before the first AddToKey.
 */
#include "parser/grammar/TypeDescriber.h"

#include "parser/grammar/LookAhead.h"
#include "parser/grammar/Words.h"

#include <algorithm>

using namespace Tavik;

namespace {

/// Words that speak of the declaration, not of its type.
bool IsSpecifier(const Token& token, const NodeType& type)
{
    // Asked first, so that these three stay part of the type even when they are also filed among
    // its modifiers.
    if (IsKind(&token, TOK_CONST, TOK_VOLATILE, TOK_RESTRICT))
        return false;
    const Modifiers& modifiers = type.GetModifiers();
    return IsKind(&token, TOK_PUBLIC, TOK_PROTECTED, TOK_PRIVATE, TOK_FRIEND, TOK_REGISTER) ||
           std::any_of(modifiers.begin(), modifiers.end(),
                       [&](const NodeModifier* modifier) { return modifier->GetToken() == &token; });
}

/// Whether a type of this word alone, as most are, has the word for its text and its key: a name, or a built-in type
/// that implies no other word.
bool IsOwnKey(const Token& word)
{
    // The four exceptions bring an `int` with them: the key of `unsigned` is `unsigned int`, so
    // the word alone would not do.
    const int kind = word.type();
    const bool isPlainBuiltIn =
        IsSimpleType(kind) && kind != TOK_SIGNED && kind != TOK_UNSIGNED && kind != TOK_SHORT && kind != TOK_LONG;
    return (IsName(&word) || isPlainBuiltIn) && !word.view().empty();
}

} // namespace

void TypeDescriber::Describe(NodeType& type, const TypeTokens& tokens, NodeLanguage language)
{
    m_Tokens.clear();
    Collect(tokens.base, type);
    Collect(tokens.marks, type);
    // The count of tokens before the name. For b in `int a, *b[3]` it is 2, and the suffix begins
    // at index 2.
    const size_t namePosition = m_Tokens.size();
    Collect(tokens.suffix, type);
    if (namePosition == 1 && m_Tokens.size() == 1 && IsOwnKey(*m_Tokens[0])) {
        type.GetInfo()->SetPointerType(PointerTypes::Plain);
        type.GetInfo()->SetWritten(m_Tokens[0]->view(), m_Tokens[0]->view());
        return;
    }

    m_Words.clear();
    m_Segments.clear();
    m_SignSlots.clear();
    // Opens the segment of the type itself. It is never closed, so m_Segments and m_Words are not
    // empty from here on.
    OpenSegment(false);
    for (size_t i = 0; i < namePosition; ++i)
        AddToKey(i);
    // Read before the suffix is added. If a "(" is still open at the name, the innermost segment
    // counts, which is the one that holds the mark in `(*done)`.
    type.GetInfo()->SetPointerType(m_Segments.back().pointer);
    // Java's `int... xs` is the parameter `int[] xs`, which only its callers tell apart.
    if (IsJavaLike(language) && namePosition > 0 && IsKind(m_Tokens[namePosition - 1], TOK_ELLIPSIS) &&
        m_Words.back() == "...") {
        m_Words.back() = "[";
        m_Words.emplace_back("]");
    }
    for (size_t i = PassNamePosition(namePosition, !IsJavaLike(language)); i < m_Tokens.size(); ++i) {
        // Square brackets open no segment, so a macro used as an array size is told by the "]"
        // after it and stays. Cutting the list here also keeps the attribute out of the text,
        // which is made later.
        if (m_Segments.size() == 1 && IsMacroName(m_Tokens[i]) && !IsKind(TokenAt(i + 1), TOK_CLOSE_SQUARE)) {
            m_Tokens.resize(i); // an attribute after the name
            break;
        }
        AddToKey(i);
    }

    MakeText();
    MakeKey();
    type.GetInfo()->SetWritten(m_Text, m_Key);
}

void TypeDescriber::Collect(TokenRange range, const NodeType& type)
{
    Token* omittedUpTo = nullptr;
    for (Token* token = range.first; token; token = token == range.last ? nullptr : NextInBranch(token)) {
        // Passes over a whole attribute or a body in braces, up to its last token. An attribute of
        // one token ends in the same round.
        if (!omittedUpTo)
            omittedUpTo = token->is(TOK_OPEN_CURLY) ? MatchingBracket(token) : EndOfAttribute(token);
        if (!omittedUpTo && !IsSpecifier(*token, type))
            m_Tokens.push_back(token);
        if (token == omittedUpTo)
            omittedUpTo = nullptr;
    }
}

void TypeDescriber::MakeText()
{
    m_Text.clear();
    const Token* previous = nullptr;
    for (const Token* token : m_Tokens) {
        // The second test keeps words apart when what stood between them was left out:
        // `const[[x]]int` becomes `const int`.
        if (previous && (IsBlank(*token->prev()) || (IsWord(previous) && IsWord(token))))
            m_Text += ' ';
        m_Text += token->view();
        previous = token;
    }
}

void TypeDescriber::MakeKey()
{
    m_Key.clear();
    std::string_view previous;
    auto signSlot = m_SignSlots.begin();
    for (size_t i = 0; i < m_Words.size(); ++i) {
        const std::string_view word = m_Words[i];
        // Only a sign slot, whose segment has its built-in slot behind it, is implied; a name spelt `signed`, in a
        // language where that is no keyword, stays.
        const bool isSignSlot = signSlot != m_SignSlots.end() && *signSlot == i;
        // The sign slots lie in ascending order, and words are added and removed only behind them,
        // so one pass over both lists is enough.
        signSlot += isSignSlot;
        // `signed int` and `int` are one type and share a key, while `signed char` and `char` are
        // two.
        const bool isImplied = isSignSlot && word == "signed" && m_Words[i + (kBuiltIn - kSign)] != "char";
        if (word.empty() || isImplied)
            continue;
        // Words are parted by blanks except around "::", so `std::vector<int>` gives `std::vector
        // < int >`, however it was spaced in the source.
        if (!previous.empty() && previous != "::" && word != "::")
            m_Key += ' ';
        m_Key += word;
        previous = word;
    }
}

void TypeDescriber::AddToKey(size_t index)
{
    const Token& token = *m_Tokens[index];
    Segment& segment = m_Segments.back();
    switch (token.type()) {
    case TOK_CONST:
    case TOK_VOLATILE: {
        const bool isConst = token.is(TOK_CONST);
        // Before a pointer mark the word goes to its slot, wherever it was written. After a mark,
        // as in `int* const`, or after the ")" of a function type, its position matters and it is
        // appended.
        const bool isOfBase = segment.pointer == PointerTypes::Plain && m_Words.back() != ")";
        (isOfBase ? SlotOf(isConst ? kConst : kVolatile) : m_Words.emplace_back()) = isConst ? "const" : "volatile";
        return;
    }
    case TOK_CLASS:
    case TOK_ENUM:
    case TOK_RESTRICT:
    case TOK_STRUCT:
    case TOK_TEMPLATE:
    case TOK_TYPENAME:
    case TOK_UNION: return;
    case TOK_STAR:
    case TOK_AND:
    case TOK_AND_AND:
        segment.pointer = token.is(TOK_STAR) ? PointerTypes::Pointer : PointerTypes::Reference;
        m_Words.push_back(token.view());
        return;
    case TOK_COLON_COLON:
    case TOK_DOT:
        // A leading "::" is dropped, so `::Shape` and `Shape` share a key. A dot between names is
        // written as "::".
        if (index > 0 && (IsName(m_Tokens[index - 1]) || IsKind(m_Tokens[index - 1], TOK_GREATER, TOK_RSHIFT)))
            m_Words.emplace_back("::");
        return;
    case TOK_LESS:
    case TOK_OPEN_ROUND:
        m_Words.push_back(token.view());
        OpenSegment(token.is(TOK_OPEN_ROUND));
        return;
    case TOK_COMMA: {
        const bool inRoundBrackets = segment.inRoundBrackets;
        CloseSegment(",");
        OpenSegment(inRoundBrackets);
        return;
    }
    // A ">>" ends two template argument lists, so it closes two segments.
    case TOK_RSHIFT: CloseSegment(">"); [[fallthrough]];
    case TOK_GREATER: CloseSegment(">"); return;
    case TOK_CLOSE_ROUND: CloseSegment(")"); return;
    default: IsSimpleType(token.type()) ? AddBuiltIn(token) : AddName(index);
    }
}

void TypeDescriber::AddBuiltIn(const Token& word)
{
    m_Segments.back().hasType = true;
    switch (word.type()) {
    case TOK_SIGNED: SlotOf(kSign) = "signed"; break;
    case TOK_UNSIGNED: SlotOf(kSign) = "unsigned"; break;
    case TOK_SHORT: SlotOf(kSize) = "short"; break;
    case TOK_LONG: SlotOf(kSize) = SlotOf(kSize).empty() ? "long" : "long long"; break;
    default: SlotOf(kBuiltIn) = word.view();
    }
    // Supplies the `int` that is implied, until another word replaces it: `unsigned char` first
    // stores `int`, then `char`. `long unsigned` ends as `unsigned long int`.
    if (SlotOf(kBuiltIn).empty())
        SlotOf(kBuiltIn) = "int";
}

/// Leaves out the names of the parameters of a function type.
void TypeDescriber::AddName(size_t index)
{
    const Token* token = m_Tokens[index];
    Segment& segment = m_Segments.back();
    // In `void (Shape s)`, Shape comes while the segment has no type yet and is kept, and s is
    // dropped. In `std::string name`, the "::" before `string` keeps it although `std` already
    // counts as a type.
    const bool isParameterName = IsName(token) && segment.inRoundBrackets && segment.hasType &&
                                 m_Words.back() != "::" && m_Words.back() != "[" &&
                                 IsKind(TokenAt(index + 1), TOK_COMMA, TOK_CLOSE_ROUND, TOK_OPEN_SQUARE);
    if (!isParameterName)
        m_Words.push_back(token->view());
    segment.hasType = segment.hasType || IsName(token);
}

/// Adjusts the key as C++ adjusts a parameter: an array or function becomes a pointer, and a `const` of the
/// parameter itself does not count. Returns the index at which the tokens go on.
size_t TypeDescriber::PassNamePosition(size_t index, bool adjustsArrays)
{
    // `int a[3]` becomes `int *`. `int a[3][4]` loses only its first bound and becomes `int ( * )
    // [ 4 ]`, the key of `int (*a)[4]`. If the "]" is not among the tokens, the index lands past
    // the end, which TokenAt answers with null.
    if (adjustsArrays && IsKind(TokenAt(index), TOK_OPEN_SQUARE, TOK_OPEN_ROUND)) {
        if (m_Tokens[index]->is(TOK_OPEN_SQUARE)) {
            const auto close = std::find(m_Tokens.begin() + index, m_Tokens.end(), MatchingBracket(m_Tokens[index]));
            index = close - m_Tokens.begin() + 1;
        }
        if (IsKind(TokenAt(index), TOK_OPEN_SQUARE, TOK_OPEN_ROUND))
            m_Words.insert(m_Words.end(), {"(", "*", ")"});
        else
            m_Words.emplace_back("*");
    } else if (m_Segments.back().pointer == PointerTypes::Plain) {
        SlotOf(kConst) = SlotOf(kVolatile) = {};
    } else {
        // The word of the pointer mark stops the loop: `int * const` is cut back to `int *`.
        while (m_Words.back() == "const" || m_Words.back() == "volatile")
            m_Words.pop_back();
    }
    return index;
}

void TypeDescriber::OpenSegment(bool inRoundBrackets)
{
    m_Segments.push_back({m_Words.size(), inRoundBrackets});
    // Must come before the resize, as the slot is counted from the old end of the list: 2 for the
    // first segment, whose slots are 0 to 4.
    m_SignSlots.push_back(m_Words.size() + kSign);
    m_Words.resize(m_Words.size() + kSlotCount);
}

void TypeDescriber::CloseSegment(std::string_view bracket)
{
    const Segment& segment = m_Segments.back();
    // `(void)` gets the key of `()`. In `(void*)` the "*" makes the segment longer than its slots,
    // so `void` stays.
    const bool isBareVoid = m_Words.size() == segment.start + kSlotCount && SlotOf(kBuiltIn) == "void";
    if (segment.inRoundBrackets && isBareVoid)
        SlotOf(kBuiltIn) = {};
    // The outermost segment stays even when a closing bracket has no partner, because other
    // methods rely on there being one.
    if (m_Segments.size() > 1)
        m_Segments.pop_back();
    m_Words.push_back(bracket);
}
