#pragma once

#include "scanner/ScanBuffer.h"

#include <array>
#include <cstdint>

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

} // namespace Tavik
