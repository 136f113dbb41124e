#pragma once

#include "scanner/OptionalText.h"
#include "scanner/Printable.h"
#include "scanner/SmartPtr.h"

namespace Tavik {

/// The record that the copies of a Filename share.
class FilenameInfo : public RefCnt {
public:
    const char* name() const { return m_Name.c_str(); }
    void name(const char* name);
    /// The folder part of the name: empty when it has none, null when there is no name.
    const char* path() const;
    /// Names with a leading backslash or a drive letter are absolute too.
    bool is_absolute() const;

    bool operator==(const FilenameInfo& other) const;

private:
    OptionalText m_Name;
    mutable OptionalText m_Path;
};

/// A file name that is cheap to copy. The name and path of an empty handle are null.
class Filename : public Printable, public SmartPtr {
public:
    Filename() = default;
    explicit Filename(const char* text) { name(text); }

    const char* name() const { return info() ? info()->name() : nullptr; }
    /// Earlier copies keep the old name.
    void name(const char* name);
    const char* path() const { return info() ? info()->path() : nullptr; }
    bool is_absolute() const { return info() && info()->is_absolute(); }

    bool operator==(const Filename& other) const;
    bool operator!=(const Filename& other) const { return !(*this == other); }

    void print(std::ostream& out) const override;

private:
    const FilenameInfo* info() const { return static_cast<const FilenameInfo*>(data()); }
};

} // namespace Tavik
