/*
 * Gathers files into modules, parses them and answers queries on the classes and names found.
 * AddFile groups files by key, Parse runs every module and then writes the records and prints the
 * statistics, and GetClasses and GetAllNames read the parser's database and the global names.
 * `m_bParsing` guards these steps: while it is set, a second Parse does not start and the queries
 * return false. Scanner and parser are shared by the whole project.
 */
#include "parser/project/ParseProject.h"

#include "foundation/Directory.h"
#include "foundation/File.h"
#include "foundation/StringTokenizer.h"
#include "parser/grammar/SimpleCPPParser.h"
#include "parser/model/ClassDB.h"
#include "parser/model/InfoBuilder.h"
#include "parser/tree/Node.h"
#include "scanner/CScanner.h"
#include "scanner/ErrorStream.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace {

// A relative name, so the file lands in the folder the process works in.
constexpr const char* kRecordFile = "files.txt";

/// The resolved path when it leads to an executable regular file, else "".
Str ResolveProgram(const Str& path)
{
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(path.c_str(), error);
    // The file kind is checked as well because a folder can also pass the `X_OK` test.
    const bool isProgram = !error && is_regular_file(resolved, error) && access(resolved.c_str(), X_OK) == 0;
    return isProgram ? resolved.c_str() : "";
}

/// The first folder of the search path that holds the program, joined with its name; "" when none does.
Str FindInSearchPath(const char* name)
{
    // Returns the candidate as joined, not its resolved form, so that the caller still sees the
    // link it was found by.
    for (CStringTokenizer dirs(getenv("PATH"), Str(":")); dirs;)
        if (Str candidate = dirs.GetNextToken() + "/" + name; !ResolveProgram(candidate).IsEmpty())
            return candidate;
    return {};
}

/// The program as it was called, its links not followed: `bin/vesk` of an installation.
Str CalledPathOf(const char* arg)
{
    // As in a shell, only a name without a slash is searched for.
    return Str(arg).Find('/') < 0 ? FindInSearchPath(arg) : Str(arg);
}

/// The program that the path it was called by leads to, or else the one that the other reading of its name finds.
Str ProgramOf(const char* arg, const Str& calledPath)
{
    Str program = ResolveProgram(calledPath);
    if (!program.IsEmpty())
        return program;
    // The readings swap here: `vesk` is now tried in the working folder, and `bin/vesk` below each
    // folder of the search path.
    return ResolveProgram(Str(arg).Find('/') < 0 ? Str(arg) : FindInSearchPath(arg));
}

/// False for a symbolic link to a folder.
bool IsRealFolder(const Str& path)
{
    // `symlink_status` looks at the link itself, where `status` would follow it.
    std::error_code error;
    return is_directory(std::filesystem::symlink_status(path.c_str(), error));
}

} // namespace

Str GetAppPath(const char* arg)
{
    return ProgramOf(arg, CalledPathOf(arg));
}

// Members are initialised in the order of their declaration, so the error stream must be declared
// ahead of the scanner, which is built from it.
ParseProject::ParseProject()
    : m_pErrorStream(std::make_unique<Tavik::ErrorStream>(std::cerr)),
      m_pScanner(std::make_unique<Tavik::CScanner>(*m_pErrorStream)), m_pParser(std::make_unique<SimpleCPPParser>())
{
}

ParseProject::~ParseProject() = default;

Tavik::CScanner& ParseProject::GetScannerFor(const Str& path) const
{
    // One scanner serves all files, so the switch is set anew on each call, and a reference from
    // an earlier call sees the change. In Java-like languages a back-slash at a line's end does
    // not join lines.
    m_pScanner->switches().lineSplicing = !IsJavaLike(LanguageOfFile(path.View()));
    return *m_pScanner;
}

bool ParseProject::Init(int argc, char** argv, bool async)
{
    m_CalledPath = argc > 0 ? CalledPathOf(argv[0]) : Str();
    m_ProgramPath = argc > 0 ? ProgramOf(argv[0], m_CalledPath) : Str();
    FileStat status;
    // A program that cannot be found only causes a warning; Init goes on.
    if (!status.stat(m_ProgramPath))
        printf("warning: unable to stat %s\n", m_ProgramPath.c_str());
    m_ProgramTime = status.st_mtime;

    m_Config.Init(argc, argv, async);
    if (m_Config.Gpp()) {
        printf("using gpp settings\n");
        Node::m_bMsVc = false;
    }
    return true;
}

/// The path is a file's as the system names it, where a back-slash is a character of a name.
Module* ParseProject::AddFile(const char* path)
{
    return AddFile(path, File::ExtractFilePath(path));
}

Module* ParseProject::AddFile(const char* path, const char* dir)
{
    const FileName file(path);
    // Refers to the map's own slot, which is null for a new key, so the assignment below also
    // enters the module. `m_Modules` owns it. `dir` counts only for the first file of a key.
    Module*& module = m_ModulesByKey[file.GetKey()];
    if (!module)
        module = m_Modules.emplace_back(std::make_unique<Module>(*this, dir)).get();
    if (module->AddFile(file))
        m_Files.Add(path);
    // The module is returned even if it refused the file, which then is missing from `m_Files`.
    return module;
}

bool ParseProject::HasModule(const Module& module) const
{
    return std::any_of(m_Modules.begin(), m_Modules.end(), [&](const auto& own) { return own.get() == &module; });
}

// True means that a parse was already under way and nothing was started. Otherwise the parse runs
// on the calling thread, and false comes back when it is over, whether it succeeded or not.
bool ParseProject::Parse()
{
    if (m_bParsing)
        return true;
    m_bParsing = true;
    ParseThreadFunc(this);
    return false;
}

void* ParseProject::ParseThreadFunc(void* project)
{
    auto& self = *static_cast<ParseProject*>(project);
    self.ParseFiles();
    self.m_bParsing = false;
    return nullptr;
}

bool ParseProject::ParseFiles()
{
    bool anyParsed = false;
    for (const auto& module : m_Modules)
        anyParsed |= module->Parse(true);

    if (anyParsed)
        SaveModuleInfos();
    else
        SetError();
    PrintStatistics();
    return anyParsed;
}

void ParseProject::SaveModuleInfos() const
{
    File records(kRecordFile);
    const auto save = [&](const auto& module) { return module->SaveInfo(records.GetDescriptor()); };
    // The order matters: the descriptor is asked for only after opening, the first failed record
    // ends the writing, and closing counts too, as a write error may surface only there.
    if (!records.OpenForWriting() || !std::all_of(m_Modules.begin(), m_Modules.end(), save) || !records.Close())
        printf("warning: unable to write %s\n", kRecordFile);
}

void ParseProject::PrintStatistics() const
{
    const ClassDB& db = m_pParser->GetDB();
    printf("%d namespaces\n%d classes\n%zu(%zu) functions\n\n", db.GetNamespaces().GetNameCount(),
           db.GetClasses().GetNameCount(), db.GetFuncDecls().size(), db.GetFuncDefs().size());
    Name::AllNames().PrintDebugInfo();
    QualName::AllNames().PrintDebugInfo();
}

void ParseProject::GetFiles(const char* dir, StringArray& files, const std::function<void(const Str&)>& onUnlisted)
{
    // A PathIterator would hide the links that lead nowhere.
    Directory folder;
    if (!folder.Open(dir) && onUnlisted)
        onUnlisted(dir);
    while (const char* name = folder.NextEntry()) {
        const Str path = Str(dir) << '/' << name;
        const unsigned char type = folder.EntryType();
        // Some file systems do not report an entry's type, so it is looked up then. Links to
        // folders are listed like files and not entered, which keeps a link to a parent folder
        // from causing endless recursion.
        if (type == DT_DIR || (type == DT_UNKNOWN && IsRealFolder(path)))
            GetFiles(path, files, onUnlisted);
        else
            files.Add(path);
    }
}

bool ParseProject::GetClasses(const char* filter, Array<const char*>& names, bool ignoreCase) const
{
    if (m_bParsing)
        return false;
    // The filter may match anywhere in a name, and an empty one matches every class. The pointers
    // handed out borrow the text of the names, so they must not be used after ResetGlobals.
    Str wanted(filter);
    if (ignoreCase)
        wanted.MakeLower();

    names.RemoveAll();
    for (CSameNameObjectMapIterator classes(m_pParser->GetDB().GetClasses()); classes;) {
        const Name& name = *classes.GetNextName();
        const Str text = ignoreCase ? name.GetLowerText() : Str(name.GetText());
        if (text.View().find(wanted.View()) != std::string_view::npos)
            names.Add(name.c_str());
    }
    return true;
}

bool ParseProject::GetAllNames(const char* name, Array<const char*>& names) const
{
    // A name not found gives false and leaves the array as it was.
    const Name* found = Name::FindName(name);
    if (m_bParsing || !found)
        return false;
    names.RemoveAll();
    found->GetQualNames(names);
    return true;
}

void ParseProject::ResetGlobals()
{
    // The entries go first because they point to names that the next call deletes.
    ClassInfoBuilder::DeleteBuiltEntries();
    Name::DeleteAllNames();
}

CppParseProject* CppParseProject::GetInstance()
{
    // Built on the first call and destroyed at program exit; callers must not delete it.
    static CppParseProject instance;
    return &instance;
}
