/*
 * Reads tokens from the top unit, popping units once spent to resume those below.
 */
#include "scanner/TokenStream.h"

namespace Tavik {

Token* UnitTokenSrc::next()
{
    if (!m_bStarted)
        m_pLast = m_pUnit->first();
    else if (m_pLast)
        m_pLast = m_pLast->next();
    // Tells a null meaning not begun from a null meaning spent.
    m_bStarted = true;
    return m_pLast;
}

void TokenStream::push(Unit* unit)
{
    if (unit)
        m_Sources.emplace_back(unit);
}

Token* TokenStream::next()
{
    for (; !m_Sources.empty(); m_Sources.pop_back()) {
        if (Token* token = m_Sources.back().next())
            return token;
    }
    return nullptr;
}

} // namespace Tavik
