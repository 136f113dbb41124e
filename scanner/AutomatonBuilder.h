#pragma once

#include "scanner/Vocabulary.h"
#include "scanner/VordelRecognizer.h"

namespace Tavik {

/// Turns words and state descriptions into an automaton at compile time.
/// Every byte that is mentioned gets a class of its own; the others share one.
class AutomatonBuilder {
public:
    constexpr AutomatonBuilder() = default;

    constexpr StateIndex state(StateRecord record = {})
    {
        m_States[m_StateCount] = record;
        return m_StateCount++;
    }

    constexpr StateIndex final_state(int kind) { return state(accepting(kind)); }

    constexpr void on(StateIndex from, std::string_view bytes, StateIndex to)
    {
        for (const char byte : bytes)
            m_Next[from][class_of(byte)] = to;
    }

    /// Gives bytes that every state treats alike a single class. Call it before any of them is mentioned.
    constexpr void alike(std::string_view bytes)
    {
        const std::uint8_t byteClass = static_cast<std::uint8_t>(class_of(bytes.front()));
        for (const char byte : bytes)
            m_Map[static_cast<unsigned char>(byte)] = byteClass;
    }

    /// Call this before describing the same state's exceptions.
    constexpr void on_all_but(StateIndex from, std::string_view bytes, StateIndex to)
    {
        for (int byteClass = kUnmentioned; byteClass < m_ClassCount; ++byteClass)
            m_Next[from][byteClass] = to;
        on(from, bytes, kDeadState);
    }

    /// Follows the transitions that exist, and adds states for the rest of each word.
    template <class Words>
    constexpr void words(StateIndex from, const Words& words)
    {
        for (const Word& word : words) {
            StateIndex reached = from;
            for (const char* byte = word.text; *byte; ++byte) {
                StateIndex& successor = m_Next[reached][class_of(*byte)];
                if (successor == kDeadState)
                    successor = state();
                reached = successor;
            }
            m_States[reached] = accepting(word.kind);
        }
    }

    /// The tables, cut to size, of the automaton that the function describes.
    template <void (*describe)(AutomatonBuilder&)>
    static constexpr auto build()
    {
        constexpr AutomatonBuilder draft(describe);
        AutomatonTables<draft.m_StateCount, draft.m_ClassCount> tables;
        tables.map = draft.m_Map;
        StateIndex* cell = tables.next.data();
        for (int state = 0; state < draft.m_StateCount; ++state) {
            tables.states[state] = draft.m_States[state];
            for (int byteClass = 0; byteClass < draft.m_ClassCount; ++byteClass)
                *cell++ = draft.m_Next[state][byteClass];
        }
        return tables;
    }

private:
    // Exceeding these fails the compilation.
    static constexpr int kMaxStates = 640;
    static constexpr int kMaxClasses = 72;
    static constexpr std::uint8_t kUnmentioned = 0;

    constexpr explicit AutomatonBuilder(void (*describe)(AutomatonBuilder&)) : AutomatonBuilder() { describe(*this); }

    static constexpr StateRecord accepting(int kind)
    {
        return {StateRecord::Final, false, static_cast<std::int16_t>(kind)};
    }

    constexpr int class_of(char byte)
    {
        std::uint8_t& byteClass = m_Map[static_cast<unsigned char>(byte)];
        if (byteClass == kUnmentioned) {
            byteClass = m_ClassCount++;
            for (int state = 0; state < m_StateCount; ++state)
                m_Next[state][byteClass] = m_Next[state][kUnmentioned];
        }
        return byteClass;
    }

    std::array<std::uint8_t, 256> m_Map{};
    StateRecord m_States[kMaxStates] = {};
    StateIndex m_Next[kMaxStates][kMaxClasses] = {};
    StateIndex m_StateCount = kStartState + 1;
    std::uint8_t m_ClassCount = kUnmentioned + 1;
};

} // namespace Tavik
