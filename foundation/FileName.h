#pragma once

#include "foundation/Str.h"

/// A file's path, taken apart once.
class FileName {
public:
    FileName() = default;
    FileName(const char* path);

    /// Without folder and last extension.
    const Str& GetName() const { return m_Name; }
    /// Absolute when the folder can be entered, else as written.
    const Str& GetDir() const { return m_Dir; }
    /// Without the dot.
    const Str& GetExt() const { return m_Ext; }
    /// As it was given.
    const Str& GetPath() const { return m_Path; }
    /// Folder, "/" and name: the files of one module share it.
    const Str& GetKey() const { return m_Key; }
    /// Has a dot even when the extension is empty.
    Str NameWithExt() const { return m_Name + "." + m_Ext; }

    /// Becomes a copy of `other` when forced or when it has no name yet, and tells whether it did.
    bool SetFile(const FileName& other, bool force);
    /// Folders are resolved once; a new build, which may find them changed, starts by forgetting them.
    static void ForgetFolders();

private:
    Str m_Name;
    Str m_Dir;
    Str m_Ext;
    Str m_Path;
    Str m_Key;
};
