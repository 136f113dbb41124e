#pragma once

// What the parser knows about single words beyond the kinds that the scanner gives them.

#include "parser/tree/Node.h"

#include <initializer_list>
#include <string_view>

template <size_t Count>
bool IsOneOf(const Tavik::Token* token, const std::string_view (&words)[Count])
{
    // A loop of its own, not std::find: the parser asks this of most tokens, and the loop unrolls in place.
    if (!token)
        return false;
    const std::string_view text = token->view();
    for (const std::string_view word : words)
        if (word == text)
            return true;
    return false;
}

/// Kinds of words and operators, told in one step where a list would be walked: the parsers ask this of most tokens.
/// A kind past TOK_LAST_RESERVED does not compile in a `constexpr` set.
class KindSet {
public:
    constexpr KindSet(std::initializer_list<Tavik::CTokens> kinds)
    {
        for (const Tavik::CTokens kind : kinds)
            m_Has[kind] = true;
    }

    constexpr bool Has(int kind) const { return kind >= 0 && kind < kSize && m_Has[kind]; }

private:
    static constexpr int kSize = Tavik::TOK_LAST_RESERVED + 1;
    bool m_Has[kSize] = {};
};

inline bool IsOneOf(int kind, const KindSet& kinds)
{
    return kinds.Has(kind);
}

/// A keyword that is a type, or a part of one: `int`, `unsigned`.
bool IsSimpleType(int kind);
/// "*", "&" or "&&".
bool IsPointerMark(const Tavik::Token* token);
/// An identifier that stands before a type as `static` does: `constexpr` in C++, `final` in Java.
bool IsSpecifierWord(const Tavik::Token& token, NodeLanguage language);
/// A word that makes a type of the brackets after it: `decltype`, `typeof`.
bool IsTypeOfWord(const Tavik::Token* token);

/// Whether a keyword is a mere name where it stands. The scanner knows the keywords of all our languages at once, so
/// this is true of `int layer;` in C++ and of `void delete()` in Java.
bool IsKeywordUsedAsName(const Tavik::Token& keyword, const Tavik::Token* previous, NodeLanguage language);
/// Whether a keyword that the scanner knows from C++ is no keyword of Java, where it is a mere name wherever it stands:
/// `delete`, `unsigned`, `and`. The feature and aspect keywords keep their kinds, which count as names already.
bool IsCppKeywordNamingInJava(const Tavik::Token& keyword);
