#pragma once

#include "scanner/Vocabulary.h"
#include "scanner/VordelRecognizer.h"

namespace Tavik {

/// The automaton of identifiers.
class IdentifierRecognizer {
public:
    static const VordelRecognizer recognizer;
    /// Identifiers without a universal character name.
    static const RunRecognizer plain_names;
};

/// Runs the automaton of a keyword set, and refuses a keyword that is only the start of an identifier.
template <class Set>
class KeywordRecognizer {
public:
    template <class Buffer>
    Outcome recognize(Buffer& buffer, int& kind, int& length) const
    {
        const Outcome outcome = Set::keyword_recognizer.recognize(buffer, kind, length);
        if (outcome != Outcome::Match)
            return outcome;
        buffer.retry();
        int identifierKind = TOK_NONE;
        int identifierLength = 0;
        const Outcome identifier = IdentifierRecognizer::recognizer.recognize(buffer, identifierKind, identifierLength);
        buffer.more(length);
        if (identifier == Outcome::BufferError)
            return identifier;
        return identifierLength > length ? Outcome::NoMatch : Outcome::Match;
    }

    /// What `recognize` makes of the text when the word is all of the identifier that it starts with: every keyword is
    /// spelled with bytes that keep an identifier going, and so a keyword can be a match only for the word as a whole.
    static bool spells(std::string_view word, int& kind) { return Set::keyword_recognizer.spells(word, kind); }
};

/// The keywords of C and of its common dialects.
class CKeywordRecognizer : public KeywordRecognizer<CKeywordRecognizer> {
public:
    static const VordelRecognizer keyword_recognizer;
};

/// The keywords that C++ adds.
class CCKeywordRecognizer : public KeywordRecognizer<CCKeywordRecognizer> {
public:
    static const VordelRecognizer keyword_recognizer;
};

/// The feature keywords, such as "refines".
class VUDKeywordRecognizer : public KeywordRecognizer<VUDKeywordRecognizer> {
public:
    static const VordelRecognizer keyword_recognizer;
};

/// The aspect keywords, such as "pointcut".
class QAXKeywordRecognizer : public KeywordRecognizer<QAXKeywordRecognizer> {
public:
    static const VordelRecognizer keyword_recognizer;
};

} // namespace Tavik
