#pragma once

#include "scanner/ScanBuffer.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace Tavik {

/// What came of running a recognizer.
enum class Outcome { BufferError = -1, NoMatch = 0, Match = 1 };

/// What it means for an automaton to be in one of its states.
struct StateRecord {
    enum Finality : std::uint8_t {
        NotFinal,
        Final,
        FinalAtMark, // the token ends at the look-ahead mark; what followed was only its context
    };

    Finality finality = NotFinal;
    bool setsMark = false;
    std::int16_t expression = 0;
};

using StateIndex = std::uint16_t;

/// State 0 has no way out and stands for "no transition".
constexpr StateIndex kDeadState = 0;
constexpr StateIndex kStartState = 1;

/// A deterministic automaton: each byte's class, and a matrix of successors with a row for each state.
template <int StateCount, int ClassCount>
struct AutomatonTables {
    std::array<std::uint8_t, 256> map{};
    std::array<StateRecord, StateCount> states{};
    std::array<StateIndex, std::size_t{StateCount} * ClassCount> next{};
};

/// The engine that runs an automaton over a scan buffer and finds its longest match.
class VordelRecognizer {
public:
    template <int StateCount, int ClassCount>
    constexpr explicit VordelRecognizer(const AutomatonTables<StateCount, ClassCount>& tables)
        : m_pMap(tables.map.data()), m_pStates(tables.states.data()), m_pNext(tables.next.data()),
          m_ClassCount(ClassCount)
    {
    }

    /// Reads on from the buffer's length, which must be in the state More, and leaves it where reading stopped.
    /// A match gives the expression, which is the token kind, and the length from the token start.
    /// Any ScanBuffer will do; a final class spares the virtual calls.
    template <class Buffer>
    Outcome recognize(Buffer& buffer, int& expression, int& length) const
    {
        const StateRecord* match = nullptr;
        int matchLength = 0;
        int markLength = 0;
        for (unsigned state = step(kStartState, buffer.next()); state != kDeadState;
             state = step(state, buffer.next())) {
            const StateRecord& record = m_pStates[state];
            if (record.finality != StateRecord::NotFinal) {
                match = &record;
                matchLength = buffer.len();
            }
            if (record.setsMark)
                markLength = buffer.len();
            const BufferState ahead = buffer.state();
            if (ahead == BufferState::Error)
                return Outcome::BufferError;
            if (ahead == BufferState::End)
                break;
        }
        if (!match)
            return Outcome::NoMatch;
        expression = match->expression;
        length = match->finality == StateRecord::FinalAtMark ? markLength : matchLength;
        return Outcome::Match;
    }

    /// Whether a token that starts with the byte could be a match; the scanner tabulates this once for each byte.
    constexpr bool can_start_with(int character) const { return step(kStartState, character) != kDeadState; }

    /// The state that the text leads to from the start; kDeadState if it leads nowhere.
    constexpr unsigned state_after(std::string_view text) const
    {
        unsigned state = kStartState;
        for (auto byte = text.begin(); byte != text.end() && state != kDeadState; ++byte)
            state = step(state, *byte);
        return state;
    }

    constexpr const StateRecord& record(unsigned state) const { return m_pStates[state]; }

    /// Whether the word, taken whole, leads to a final state; that state's expression is the word's.
    bool spells(std::string_view word, int& expression) const
    {
        const StateRecord& reached = record(state_after(word));
        if (reached.finality != StateRecord::Final)
            return false;
        expression = reached.expression;
        return true;
    }

private:
    constexpr unsigned step(unsigned state, int character) const
    {
        return m_pNext[state * m_ClassCount + m_pMap[static_cast<unsigned char>(character)]];
    }

    const std::uint8_t* m_pMap;
    const StateRecord* m_pStates;
    const StateIndex* m_pNext;
    unsigned m_ClassCount;
};

/// A shortcut past an automaton for its commonest tokens: those that are a run of bytes in one final state, which
/// the first byte enters and each further one keeps, up to a byte that leads nowhere. Letters and digits make such an
/// identifier, blanks such a white space. Any other token, and one that runs into the end of the text, is left to the
/// automaton, and so is its outcome at the end.
class RunRecognizer {
public:
    /// The run is the one that the sample byte starts.
    constexpr RunRecognizer(const VordelRecognizer& automaton, char sample)
    {
        const char sampleRun[] = {sample, sample};
        const unsigned run = automaton.state_after({sampleRun, 1});
        if (run == kDeadState || automaton.record(run).finality != StateRecord::Final ||
            automaton.state_after({sampleRun, 2}) != run)
            return;
        m_Expression = automaton.record(run).expression;
        for (int byte = 0; byte < 256; ++byte) {
            const char text[] = {sample, static_cast<char>(byte)};
            m_Roles[byte] = static_cast<std::uint8_t>((automaton.state_after({text + 1, 1}) == run ? kEnters : 0) |
                                                      (automaton.state_after({text, 2}) == run ? kKeeps : 0) |
                                                      (automaton.state_after({text, 2}) == kDeadState ? kEnds : 0));
        }
    }

    /// Only a plain stretch holds its text as it is read; any other buffer is left to the automaton.
    template <class Buffer>
    bool recognize(const Buffer& buffer, int& expression, int& length) const
    {
        if constexpr (std::is_same_v<Buffer, SB_PlainStretch>)
            return recognize(buffer.rest(), expression, length);
        return false;
    }

    /// Whether the text starts with such a run and goes on behind it; the length is the run's.
    bool recognize(std::string_view text, int& expression, int& length) const
    {
        if (text.empty() || !has(text[0], kEnters))
            return false;
        const std::size_t end = run_end(text);
        if (end == text.size() || !has(text[end], kEnds))
            return false;
        expression = m_Expression;
        length = static_cast<int>(end);
        return true;
    }

private:
    enum Role : std::uint8_t { kEnters = 1, kKeeps = 2, kEnds = 4 };

    constexpr bool has(char byte, Role role) const { return (m_Roles[static_cast<unsigned char>(byte)] & role) != 0; }

    /// Where the bytes behind the first one stop keeping the run. The bound is tested once for every four bytes: the
    /// bytes of names and blanks are most of a text.
    std::size_t run_end(std::string_view text) const
    {
        std::size_t end = 1;
        for (; end + 4 <= text.size(); end += 4) {
            if (!has(text[end], kKeeps))
                return end;
            if (!has(text[end + 1], kKeeps))
                return end + 1;
            if (!has(text[end + 2], kKeeps))
                return end + 2;
            if (!has(text[end + 3], kKeeps))
                return end + 3;
        }
        while (end < text.size() && has(text[end], kKeeps))
            ++end;
        return end;
    }

    std::array<std::uint8_t, 256> m_Roles{};
    int m_Expression = 0;
};

/// A shortcut past an automaton for the tokens of one byte that nothing can go on from, such as a bracket: the byte
/// leads from the start to a final state without a way out. A token at the end of the text is left to the automaton.
class ByteTokenRecognizer {
public:
    constexpr explicit ByteTokenRecognizer(const VordelRecognizer& automaton)
    {
        for (int byte = 0; byte < 256; ++byte) {
            const char first = static_cast<char>(byte);
            const StateRecord& reached = automaton.record(automaton.state_after({&first, 1}));
            if (reached.finality == StateRecord::Final && !goes_on(automaton, first))
                m_Expressions[byte] = reached.expression;
        }
    }

    /// Only a plain stretch holds its text as it is read; any other buffer is left to the automaton.
    template <class Buffer>
    bool recognize(const Buffer& buffer, int& expression, int& length) const
    {
        if constexpr (std::is_same_v<Buffer, SB_PlainStretch>) {
            const std::string_view text = buffer.rest();
            if (text.size() < 2 || m_Expressions[static_cast<unsigned char>(text[0])] == kNone)
                return false;
            expression = m_Expressions[static_cast<unsigned char>(text[0])];
            length = 1;
            return true;
        }
        return false;
    }

private:
    static constexpr int kNone = -1;

    static constexpr bool goes_on(const VordelRecognizer& automaton, char first)
    {
        for (int byte = 0; byte < 256; ++byte) {
            const char text[] = {first, static_cast<char>(byte)};
            if (automaton.state_after({text, 2}) != kDeadState)
                return true;
        }
        return false;
    }

    static constexpr std::array<int, 256> make_none()
    {
        std::array<int, 256> none{};
        for (int& expression : none)
            expression = kNone;
        return none;
    }

    std::array<int, 256> m_Expressions = make_none();
};

} // namespace Tavik
