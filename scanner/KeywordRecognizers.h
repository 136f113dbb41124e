#pragma once

#include "scanner/Vocabulary.h"
#include "scanner/VordelRecognizer.h"

namespace Tavik {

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
        buffer.more(length);
        const bool runsOn = buffer.state() == BufferState::More && continues_identifier(buffer.next());
        buffer.more(length);
        return runsOn ? Outcome::NoMatch : Outcome::Match;
    }

private:
    static bool continues_identifier(int c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               is_beyond_ascii(static_cast<unsigned char>(c));
    }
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
