#pragma once

#include "foundation/Directory.h"
#include "foundation/FileStat.h"
#include "foundation/Str.h"

/// Walks the entries of one folder in the platform's order. Symbolic links count as what they lead to, and entries
/// that cannot be examined are skipped.
///
///     for (PathIterator entries(folder); entries;) {
///         const char* name = entries.Next();
///         ...
class PathIterator {
public:
    /// A folder that cannot be opened has no entries.
    explicit PathIterator(const char* folder);

    /// True while Next has an entry to hand out.
    explicit operator bool() const { return !m_NextName.IsEmpty(); }
    /// Makes the next entry the current one and returns its name, which is valid until the next call.
    const char* Next();

    bool IsDir() const { return m_Status.is_dir(); }
    Str GetFullPath() const { return PathOf(m_Name); }

private:
    void ReadNext();
    Str PathOf(const Str& name) const { return m_Folder + "/" + name; }

    Str m_Folder;
    Str m_Name;
    Str m_NextName;
    FileStat m_Status;
    FileStat m_NextStatus;
    Directory m_Directory;
};
