#pragma once

#include "foundation/FileName.h"
#include "foundation/Str.h"
#include "parser/project/ParseUnit.h"

/// A module's language, by the extension of its first file. The syntax tree numbers languages differently.
enum class FileTypes { Unknown = 0, Cpp = 1, Aspect = 2, CSharp = 3, Jak = 4, Java = 5 };

/// One class of one folder: its declaration file and, if there is one, its implementation file.
class Module {
public:
    Module(ParseProject& project, const Str& dir);
    /// A module over the same files that has not been parsed and has no listener. It tells of the opening of its
    /// declaration file as the other does; see OnDeclOpened.
    Module(const Module& other);
    Module& operator=(const Module&) = delete;

    /// All of these ignore the case of the extension.
    static bool IsDeclFile(const FileName& file);
    static bool IsImplFile(const FileName& file);
    static FileTypes GetFileType(const char* ext);
    static const char* ConvertToImplFileExt(const Str& ext);

    /// Refuses a file of neither kind, and a second one of the same kind.
    bool AddFile(const FileName& file);

    /// The stem of the first file, unless it was set.
    const Str& GetName() const { return m_Name; }
    void SetName(const Str& name) { m_Name = name; }
    const Str& GetDir() const { return m_Dir; }
    FileTypes GetFileType() const { return m_FileType; }
    /// All parts are empty when the module has no such file.
    const FileName& GetDeclFile() const { return m_DeclUnit.GetFile(); }
    const FileName& GetImplFile() const { return m_ImplUnit.GetFile(); }
    Str RelPath(const Str& path) const;
    /// The size of the declaration file when it was last looked at; see ParseUnit::ExpectSize.
    void ExpectDeclSize(long bytes) { m_DeclUnit.ExpectSize(bytes); }
    /// See ParseUnit::OnOpened.
    void OnDeclOpened(std::function<void(const Tavik::FileInfo&)> onOpened)
    {
        m_DeclUnit.OnOpened(std::move(onOpened));
    }

    void SetTokenListener(CTokenListener* listener);
    /// Parses both files; true when either parse succeeded.
    bool Parse(bool verbose);
    /// The parsed declaration file; null until a parse of it has succeeded.
    SimpleTU* GetTU() const { return m_DeclUnit.GetTU(); }
    /// The tokens of the declaration file's last scan, also when its parse failed.
    Tavik::Token* GetScannedTokens() const { return m_DeclUnit.GetScannedTokens(); }
    bool IsEmpty() const { return m_DeclUnit.IsEmpty(); }
    /// Why the last parse could not open the declaration file; empty when it could.
    const Str& GetReadFailure() const { return m_DeclUnit.GetReadFailure(); }

    /// Only the declaration file counts when there is one.
    bool HasChanged(long time) const { return GetMainUnit().HasChanged(time); }
    bool SaveInfo(int descriptor) const { return m_DeclUnit.SaveInfo(descriptor); }
    void PrintDebugInfo() const { GetMainUnit().PrintDebugInfo(); }

private:
    const ParseUnit& GetMainUnit() const { return m_DeclUnit.HasFile() ? m_DeclUnit : m_ImplUnit; }

    ParseProject& m_Project;
    Str m_Name;
    Str m_Dir;
    ParseUnit m_DeclUnit{m_Project};
    ParseUnit m_ImplUnit{m_Project};
    FileTypes m_FileType = FileTypes::Unknown;
};
