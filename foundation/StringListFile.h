#pragma once

#include "foundation/Array.h"
#include "foundation/CNoCopyObject.h"
#include "foundation/Str.h"

#include <ctime>
#include <utility>
#include <vector>

/// A configuration file as the list of its lines: trimmed, and without the empty ones and those that start with '#',
/// ';' or "//".
class StringListFile : CNoCopyObject {
public:
    /// The extension has no dot.
    explicit StringListFile(Str defaultExtension) : m_DefaultExtension(std::move(defaultExtension)) {}
    virtual ~StringListFile() = default;

    /// Adds the lines of a file, whose path may lack the default extension: false unless it is a regular file of
    /// text without zero bytes. Sets path, folder and name even when the file cannot be read, to those of the file
    /// that the failure is about.
    virtual bool Load(const Str& path);
    /// Why the last `Load` failed, such as "it is a folder"; empty after one that succeeded.
    const Str& GetFailure() const { return m_Failure; }
    bool ParseFile(const Str& content);
    /// The line number is 0 for a line that comes from no file.
    void AddString(const char* line, int lineNumber = 0);

    const Array<Str>& GetLines() const { return m_Lines; }
    /// The line of the file that the line at this index of `GetLines` stands on.
    int GetLineNumber(int index) const { return m_LineNumbers[static_cast<size_t>(index)]; }
    void GetStrings(Array<Str>& lines) const { lines.Copy(m_Lines); }
    /// Absolute, but as it was tried when the folder cannot be entered.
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
    Str ReadLines(const Str& path);

    std::vector<int> m_LineNumbers;
    Str m_Failure;
    Str m_DefaultExtension;
};
