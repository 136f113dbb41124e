#pragma once

#include "foundation/CNoCopyObject.h"
#include "foundation/FileStat.h"
#include "foundation/Str.h"

#include <string_view>
#include <utility>

/// A file's path with its open descriptor, and the operations that take paths apart. Both '/' and '\' separate folders.
class File : CNoCopyObject {
public:
    explicit File(Str path) : m_Path(std::move(path)) {}
    ~File() { Close(); }

    const Str& GetPath() const { return m_Path; }
    /// -1 while the file is not open.
    int GetDescriptor() const { return m_Descriptor; }
    bool IsOpen() const { return m_Descriptor >= 0; }

    bool OpenForReading();
    bool OpenForWriting(bool create = true, bool truncate = true);
    /// Makes the file for writing; fails when anything, a link too, stands at its path.
    bool CreateNew();
    /// Appends the rest of the file to `content`.
    bool Read(Str& content);
    /// True when every byte was written.
    bool Write(std::string_view data);
    /// A failed close may mean that written data was lost.
    bool Close();

    static bool stat(const char* path, FileStat& status) { return status.stat(path); }

    /// -1 when the path has no separator.
    static int GetLastFileSepPos(const Str& path);
    static Str ExtractFilePath(const Str& path);
    static Str ExtractFileName(const Str& path);
    /// False, with the results left alone, when the path has no separator.
    static bool SplitFilePath(const Str& path, Str& dir, Str& name);
    /// False, with the results left alone, when the name has no dot. `stem` may be `file` itself.
    static bool SplitFileName(const Str& file, Str& stem, Str& ext);
    /// Leaves alone a `dir` or `ext` that the path lacks; true when it has an extension.
    static bool SplitFilePath(const Str& path, Str& dir, Str& stem, Str& ext);

private:
    bool Open(int flags);

    Str m_Path;
    int m_Descriptor = -1;
};
