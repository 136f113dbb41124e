/*
 * Compares, prints and replaces places whose records are shared between copies. Setting a place
 * makes a new record instead of changing the shared one, and comparisons look into the records
 * only when the pointers do not settle the matter.
 */
#include "scanner/Location.h"

#include <ostream>

namespace Tavik {

void LocationInfo::setup(const Filename& filename, int line)
{
    m_Filename = filename;
    m_Line = line;
}

bool LocationInfo::operator==(const LocationInfo& other) const
{
    return m_Line == other.m_Line && m_Filename == other.m_Filename;
}

bool LocationInfo::operator<(const LocationInfo& other) const
{
    return m_Line < other.m_Line && m_Filename == other.m_Filename;
}

void Location::setup(const Filename& filename, int line)
{
    // The name may belong to the old record, so that one is let go last.
    auto* record = new LocationInfo;
    record->setup(filename, line);
    data(record);
}

bool Location::operator==(const Location& other) const
{
    // Equal pointers cover a shared record as well as two empty locations.
    return info() == other.info() || (valid() && other.valid() && *info() == *other.info());
}

bool Location::operator<(const Location& other) const
{
    return other.valid() && (!valid() || *info() < *other.info());
}

void Location::print(std::ostream& out) const
{
    if (valid())
        out << filename() << ':' << line();
}

const Filename& Location::no_filename()
{
    static const Filename none;
    return none;
}

} // namespace Tavik
