#pragma once

#include "foundation/CNoCopyObject.h"
#include "foundation/Str.h"

#include <dirent.h>

/// An open folder that lists its entries, and the operations on folder paths.
/// Nothing here prints, and only `chdir` changes the working folder.
class Directory : CNoCopyObject {
public:
    ~Directory() { Close(); }

    bool Open(const char* path);
    /// The next name other than "." and "..", in the platform's order and valid until the next call; null at the end.
    const char* NextEntry();
    /// The kind of the entry that NextEntry gave last, as the listing says it without following a link: DT_DIR,
    /// DT_REG, DT_LNK and so on, or DT_UNKNOWN where the file system does not say.
    unsigned char EntryType() const { return m_EntryType; }
    /// False also when no folder is open.
    bool Close();
    /// Null until Open or Close has failed.
    const char* GetLastError() const { return m_pLastError; }

    static char* getcwd(char* buffer, size_t size);
    static bool chdir(const char* path);
    /// False also when the folder exists already.
    static bool mkdir(const char* path);
    /// Makes all missing folders of the path; true only when the last one is new.
    static bool CreateRecursive(Str path);
    /// True for a folder that can be entered.
    static bool exists(const char* path);

    /// Empty when the working folder cannot be read.
    static Str CurrentDir();
    /// The absolute path, free of links, "." and ".."; empty when the folder cannot be entered.
    static Str MakeAbsPath(const Str& dir);
    /// The same for dir/rel, even when `rel` is absolute.
    static Str MakeAbsPath(const Str& dir, const Str& rel);
    /// Leads from the folder `base` to `path`, both absolute, and starts with "./" or "../".
    /// A path that is shorter than the base stays absolute.
    static Str MakeRelPath(Str base, Str path);
    /// The leading components that the paths share; a last component is shared only by equal paths.
    static Str GetCommonParrent(Str first, Str second);

private:
    const char* m_pLastError = nullptr;
    DIR* m_pStream = nullptr;
    unsigned char m_EntryType = DT_UNKNOWN;
};
