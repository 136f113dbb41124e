#pragma once

#include "parser/tree/NodeType.h"

#include <string>
#include <string_view>
#include <vector>

/// The tokens that make the type of one declared name. In `int a, *b[3]` they are `int`, `*` and `[3]` for b.
struct TypeTokens {
    TokenRange base;
    TokenRange marks;
    TokenRange suffix;
};

/// Tells the entry of a type what its tokens say: its text as written, its pointer kind, and a key that is equal for
/// two spellings of one parameter type, such as `const unsigned a[]` and `unsigned int const* const`.
class TypeDescriber {
public:
    void Describe(NodeType& type, const TypeTokens& tokens, NodeLanguage language);

private:
    /// The key of a type, of a template argument and of a parameter inside a type each begin with these slots, so
    /// the order in which such words are written makes no difference.
    enum Slot { kConst, kVolatile, kSign, kSize, kBuiltIn, kSlotCount };

    struct Segment {
        size_t start;
        bool inRoundBrackets;
        bool hasType = false;
        PointerTypes pointer = PointerTypes::Plain;
    };

    void Collect(TokenRange range, const NodeType& type);
    void MakeText();
    void MakeKey();

    void AddToKey(size_t index);
    void AddBuiltIn(const Tavik::Token& word);
    void AddName(size_t index);
    size_t PassNamePosition(size_t index, bool adjustsArrays);
    void OpenSegment(bool inRoundBrackets);
    void CloseSegment(std::string_view bracket);
    std::string_view& SlotOf(Slot slot) { return m_Words[m_Segments.back().start + slot]; }
    const Tavik::Token* TokenAt(size_t index) const { return index < m_Tokens.size() ? m_Tokens[index] : nullptr; }

    // Members only so that their memory serves every call.
    std::vector<const Tavik::Token*> m_Tokens;
    std::vector<std::string_view> m_Words;
    std::vector<Segment> m_Segments;
    /// The places of the sign slots of all segments, closed ones too, in their order.
    std::vector<size_t> m_SignSlots;
    std::string m_Text;
    std::string m_Key;
};
