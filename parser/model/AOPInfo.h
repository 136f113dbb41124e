/*
 * Holds one tag that tells whether a function is ordinary, a pointcut or advice; it starts as
 * ordinary and changes through SetType.
 */
#pragma once

#include <cstdint>

/// What a function is to an aspect.
class AOPInfo {
public:
    enum class AopTypes : std::uint8_t { Ordinary = 0, Pointcut = 1, Advice = 2 };

    AopTypes GetType() const { return m_Type; }
    void SetType(AopTypes type) { m_Type = type; }
    bool SameType(AopTypes type) const { return m_Type == type; }
    bool IsPointcut() const { return SameType(AopTypes::Pointcut); }

private:
    AopTypes m_Type = AopTypes::Ordinary;
};
