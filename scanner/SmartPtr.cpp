#include "scanner/SmartPtr.h"

namespace Tavik {

// Out of line: it is the rare case, and handles are copied for every token.
void SmartPtr::destroy(RefCnt* record)
{
    delete record;
}

} // namespace Tavik
