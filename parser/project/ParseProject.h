#pragma once

#include "foundation/Array.h"
#include "foundation/Str.h"
#include "parser/project/Module.h"
#include "parser/project/ParserConfig.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Tavik {
class CScanner;
class ErrorStream;
} // namespace Tavik
class SimpleCPPParser;

/// The absolute path, free of symbolic links, of the executable file that `argv[0]` names; "" when there is none.
Str GetAppPath(const char* arg);

/// The root of parsing: it owns the message stream, the scanner, the parser and the modules of all files added.
class ParseProject {
public:
    ParseProject();
    virtual ~ParseProject();

    /// Finds the running program and reads the command line. A parse always runs on the calling thread,
    /// whatever `async` says.
    virtual bool Init(int argc, char** argv, bool async);

    /// Files a path under the module of its folder and stem, which is returned even if it refuses the file.
    virtual Module* AddFile(const char* path);
    Module* AddFile(const char* path, const char* dir);
    bool HasModule(const Module& module) const;
    const std::vector<std::unique_ptr<Module>>& GetModules() const { return m_Modules; }
    /// The paths that the modules took.
    const StringArray& GetFileList() const { return m_Files; }

    /// Runs `ParseFiles`, whose outcome `Error` tells. The result is whether a parse is still running.
    bool Parse();
    /// Parses every module, writes "files.txt" into the working folder and prints what was found.
    virtual bool ParseFiles();
    static void* ParseThreadFunc(void* project);
    bool Error() const { return m_bError; }

    const Str& GetProgramPath() const { return m_ProgramPath; }
    /// The path by which the program was called, such as a link to it.
    const Str& GetCalledPath() const { return m_CalledPath; }
    /// True unless the program is known to be older than a time in seconds.
    bool HasApplicationChangedSince(long time) const { return m_ProgramTime == 0 || m_ProgramTime >= time; }

    /// Appends the paths of all below a folder but its sub-folders. A symbolic link is listed, never entered.
    /// `onUnlisted` is told of each folder, `dir` too, that cannot be listed, while errno says why.
    static void GetFiles(const char* dir, StringArray& files, const std::function<void(const Str&)>& onUnlisted = {});

    /// Fills `names` with the parsed classes whose name contains `filter`. False while a parse runs.
    bool GetClasses(const char* filter, Array<const char*>& names, bool ignoreCase) const;
    /// Fills `names` with the qualified names that have `name` as a part. False when the name is unknown
    /// or a parse runs.
    bool GetAllNames(const char* name, Array<const char*>& names) const;

    Tavik::ErrorStream& GetErrorStream() const { return *m_pErrorStream; }
    Tavik::CScanner& GetScanner() const { return *m_pScanner; }
    /// The scanner, set to the rules of the language that the file at that path is written in.
    Tavik::CScanner& GetScannerFor(const Str& path) const;
    SimpleCPPParser& GetParser() const { return *m_pParser; }
    const ParserConfig& GetConfig() const { return m_Config; }

    /// Frees what outlives a project, the interned names and the builders' entries, for a process that runs
    /// one build after another. No project, node or entry may be alive.
    static void ResetGlobals();

protected:
    void SetError(bool error = true) { m_bError = error; }

private:
    void SaveModuleInfos() const;
    void PrintStatistics() const;

    std::unique_ptr<Tavik::ErrorStream> m_pErrorStream;
    std::unique_ptr<Tavik::CScanner> m_pScanner;
    std::unique_ptr<SimpleCPPParser> m_pParser;
    ParserConfig m_Config;
    Str m_ProgramPath;
    Str m_CalledPath;
    long m_ProgramTime = 0;
    StringArray m_Files;
    std::vector<std::unique_ptr<Module>> m_Modules;
    std::unordered_map<Str, Module*> m_ModulesByKey;
    bool m_bParsing = false;
    bool m_bError = false;
};

/// A plain project, for parsing C++ files without composing them.
class CppParseProject : public ParseProject {
public:
    static CppParseProject* GetInstance();
};
