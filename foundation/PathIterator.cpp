#include "foundation/PathIterator.h"

PathIterator::PathIterator(const char* folder) : m_Folder(folder)
{
    if (m_Directory.Open(m_Folder))
        ReadNext();
}

const char* PathIterator::Next()
{
    m_Name = m_NextName;
    m_Status = m_NextStatus;
    ReadNext();
    return m_Name;
}

void PathIterator::ReadNext()
{
    do
        m_NextName = m_Directory.NextEntry();
    while (!m_NextName.IsEmpty() && !m_NextStatus.stat(PathOf(m_NextName)));
}
