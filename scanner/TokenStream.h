#pragma once

#include "scanner/Unit.h"

#include <vector>

namespace Tavik {

/// Hands out tokens one at a time.
class TavikTokenSource {
public:
    virtual ~TavikTokenSource() = default;
    /// Null when there is none.
    virtual Token* next() = 0;
};

/// The tokens of one unit. It follows the links as they are at each call, so it sees edits ahead of it.
class UnitTokenSrc final : public TavikTokenSource {
public:
    explicit UnitTokenSrc(Unit* unit) : m_pUnit(unit) {}

    Token* next() override;
    Unit* unit() const { return m_pUnit; }

private:
    Unit* m_pUnit;
    Token* m_pLast = nullptr;
    bool m_bStarted = false;
};

/// The tokens of a stack of units: those of a unit pushed later come before the rest of the units below it.
class TokenStream : public TavikTokenSource {
public:
    /// Borrows the unit; a null one is ignored.
    void push(Unit* unit);
    Unit* top() const { return m_Sources.empty() ? nullptr : m_Sources.back().unit(); }
    Token* next() override;

private:
    std::vector<UnitTokenSrc> m_Sources;
};

} // namespace Tavik
