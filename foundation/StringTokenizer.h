#pragma once

#include "foundation/Str.h"

#include <string_view>

/// Cuts a copy of a text into tokens.
/// With one delimiter character, two delimiters in a row enclose an empty token, but the first and the last character
/// of the text yield none. With a set of delimiters there are no empty tokens.
class StringTokenizer {
public:
    StringTokenizer(const Str& text, char delimiter);
    StringTokenizer(const Str& text, Str delimiters);

    /// Starts again on another text, with the same delimiters.
    void SetString(const Str& text);

    bool HasMoreTokens() const { return m_Start != kNone; }
    /// Empty when no token is left.
    Str GetNextToken();
    /// Points into the tokenizer's own text; false, with the arguments left alone, when no token is left.
    bool GetNextToken(char*& token, int& length);
    /// The text from the next token on.
    Str GetRemainingString() const { return m_Text.Mid(m_Start, kNone); }

protected:
    /// No text and no delimiters.
    void InitDefaults();

private:
    static constexpr size_t kNone = std::string_view::npos;

    void FindToken(size_t from);
    void FindNextToken();

    Str m_Text;
    Str m_Delimiters;
    char m_Delimiter = '\0';
    bool m_bDelimiterSet;
    size_t m_Start = 0;
    /// The delimiter behind the next token; kNone when that token ends the text.
    size_t m_End = kNone;
};

/// A tokenizer that is true while it has tokens.
class CStringTokenizer : public StringTokenizer {
public:
    using StringTokenizer::InitDefaults;
    using StringTokenizer::StringTokenizer;
    virtual ~CStringTokenizer() = default;

    explicit operator bool() const { return HasMoreTokens(); }
};
