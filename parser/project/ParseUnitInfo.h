#pragma once

#include "foundation/CNoCopyObject.h"
#include "foundation/FileName.h"

/// What a parse unit writes about itself into the project's record file: three native 32-bit numbers
/// (record number, recorded time, length of the path) and the path.
class ParseUnitInfo : public CNoCopyObject {
public:
    /// The record reads and writes these two members of its unit.
    ParseUnitInfo(long& time, FileName& file) : m_Time(time), m_File(file) {}

    bool SaveToFile(int descriptor) const;
    /// A record that is cut short or damaged changes nothing.
    bool LoadFromFile(int descriptor);

private:
    static inline int m_NextID = 1;

    int m_ID = m_NextID++;
    long& m_Time;
    FileName& m_File;
};
