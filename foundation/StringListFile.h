#pragma once

#include "foundation/Array.h"
#include "foundation/CNoCopyObject.h"
#include "foundation/Str.h"

#include <ctime>
#include <utility>

/// A configuration file as the list of its lines: trimmed, and without the empty ones and those that start with '#',
/// ';' or "//".
class StringListFile : CNoCopyObject {
public:
    /// The extension has no dot.
    explicit StringListFile(Str defaultExtension) : m_DefaultExtension(std::move(defaultExtension)) {}
    virtual ~StringListFile() = default;

    /// Adds the lines of a file, whose path may lack the default extension: false unless it is a regular file of
    /// text without zero bytes. Sets path, folder and name even when the file cannot be read.
    virtual bool Load(const Str& path);
    bool ParseFile(const Str& content);
    void AddString(const char* line);

    const Array<Str>& GetLines() const { return m_Lines; }
    void GetStrings(Array<Str>& lines) const { lines.Copy(m_Lines); }
    const Str& GetPath() const { return m_Path; }
    /// Absolute; empty when the folder cannot be entered.
    const Str& GetDir() const { return m_Dir; }
    /// The file name without the default extension.
    const Str& GetName() const { return m_Name; }

    /// True when the file was modified in that second or later, or cannot be examined.
    bool HasChangedSince(std::time_t time) const;

protected:
    Array<Str> m_Lines;
    Str m_Path;
    Str m_Dir;
    Str m_Name;

private:
    void Locate(const Str& path);
    bool HasDefaultExtension(const Str& path) const;
    bool ReadLines();

    Str m_DefaultExtension;
};
