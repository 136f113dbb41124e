/*
 * Prints linked tokens; a `to` not reached from `from` means printing through the end.
 */
#include "scanner/Unit.h"

namespace Tavik {

void Unit::print(std::ostream& out, const Token* from, const Token* to) const
{
    for (const Token* token = from; token; token = token->next()) {
        token->print(out);
        if (token == to)
            break;
    }
}

} // namespace Tavik
