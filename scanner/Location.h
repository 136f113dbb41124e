#pragma once

#include "scanner/Arena.h"
#include "scanner/Filename.h"

namespace Tavik {

/// The record that the copies of a Location share; the scanner makes one for each line.
class LocationInfo : public RefCnt {
public:
    static void* operator new(std::size_t size) { return FreeList<LocationInfo>::take(size); }
    static void operator delete(void* block, std::size_t size) { FreeList<LocationInfo>::give_back(block, size); }

    void setup(const Filename& filename, int line);
    const Filename& filename() const { return m_Filename; }
    int line() const { return m_Line; }

    bool operator==(const LocationInfo& other) const;
    /// Places in different files are unordered.
    bool operator<(const LocationInfo& other) const;

private:
    int m_Line = 0;
    Filename m_Filename;
};

/// A file and a line, cheap to copy. An empty location has line 0 and an empty file name, and prints as nothing.
class Location : public Printable, public SmartPtr {
public:
    Location() = default;
    Location(const Filename& filename, int line) { setup(filename, line); }
    explicit Location(LocationInfo* record) { data(record); }

    /// Earlier copies keep the old place.
    void setup(const Filename& filename, int line);

    const LocationInfo* info() const { return static_cast<const LocationInfo*>(data()); }
    bool valid() const { return info() != nullptr; }
    int line() const { return valid() ? info()->line() : 0; }
    /// Lives as long as any holder of this place does, a token for example.
    const Filename& filename() const { return valid() ? info()->filename() : no_filename(); }

    bool operator==(const Location& other) const;
    bool operator!=(const Location& other) const { return !(*this == other); }
    /// An empty location comes before all others.
    bool operator<(const Location& other) const;

    void print(std::ostream& out) const override;

private:
    static const Filename& no_filename();
};

} // namespace Tavik
