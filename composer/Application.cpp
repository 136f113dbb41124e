/*
 * Carries a build from the command line to the exit code. `Run` clears what an earlier run left,
 * `Initialize` reads the options into `Config`, and `main` hands the equation to the project and
 * parses it. The steps share `Config`, the project and `ErrorLog` as global state, so their order
 * matters.
 */
#include "composer/Application.h"

#include "composer/Config.h"
#include "composer/ErrorLog.h"
#include "composer/FileStatistics.h"
#include "composer/TransformedModule.h"
#include "composer/VudParseProject.h"
#include "foundation/File.h"
#include "foundation/FileName.h"
#include "scanner/DString.h"

#include <cstdio>
#include <cstdlib>

Application* pApp = nullptr;

Application* Application::GetInstance()
{
    static Application application;
    // `pApp` is null until the first call, whose `OnCreate` sets it to the static object.
    if (!pApp)
        application.OnCreate();
    return pApp;
}

void Application::OnCreate()
{
    pApp = this;
}

void Application::Reset()
{
    TransformedModule::CloseRemainingOpenFiles();
    VudParseProject::DestroyInstance();
    ParseProject::ResetGlobals();
    FileName::ForgetFolders();
    Tavik::___str_dict.clear();
    Config::Reset();
    FileStatistics::m_GlobalStat = {};
    ErrorLog::Reset();
}

int Application::Run(int argc, char** argv)
{
    // This has to come before `Initialize`, as it would otherwise wipe the options just read.
    Reset();
    m_Argc = argc;
    m_Argv = argv;
    if (!Initialize()) {
        PrintUsage(nullptr, nullptr);
        return EXIT_FAILURE;
    }
    const int exitCode = main();
    ErrorLog::CloseLogFile(); // the log's end may not fit on the disk
    // `main` settled its code before the log was closed, so the log is asked once more.
    return ErrorLog::HasFailed() ? EXIT_FAILURE : exitCode;
}

bool Application::Initialize()
{
    m_pAppPath = m_Argv[0];
    m_AppName = File::ExtractFileName(m_pAppPath);
    // What the options draw belongs to the log of the output folder, which they name.
    ErrorLog::HoldEntries();
    Config& config = *Config::GetInstance();
    if (!config.Init(m_Argc, m_Argv))
        return false;
    // An empty path would name the hidden file `.equation` of the working folder.
    if (config.m_pEquationPath && *config.m_pEquationPath)
        return true;
    // A missing path and an empty one both end here, and `Run` then prints the usage.
    std::printf("vesk : error: no equation was given: name its file last, after the options\n");
    return false;
}

int Application::main()
{
    VudParseProject& project = *VudParseProject::GetInstance();
    project.Init(m_Argc, m_Argv, false);
    if (!project.AddPath(Str(Config::GetInstance()->m_pEquationPath))) {
        std::puts("encountered errors");
        return EXIT_FAILURE;
    }
    project.Parse();
    // Either source of errors is enough for a failure, even if the other reports none.
    return project.Error() || ErrorLog::HasFailed() ? EXIT_FAILURE : EXIT_SUCCESS;
}

void Application::PrintUsage(const char* name, const char* params) const
{
    const Str options = GetOptions();
    std::printf("%s %s (%s : %s)\n", name ? name : m_AppName.c_str(), "- release", __DATE__, __TIME__);
    std::printf("usage: %s%s %s\n", m_AppName.c_str(), options.IsEmpty() ? "" : " [options]",
                params ? params : GetParams().c_str());
    if (!options.IsEmpty())
        std::printf("Options (defaults as + / -):\n%s\n", options.c_str());
}

Str Application::GetOptions() const
{
    return Config::GetInstance()->GetOptions();
}

Str Application::GetParams() const
{
    return Config::GetInstance()->GetParams();
}

int Application::WaitKey()
{
    // Returns the next character of the standard input, or `EOF` at its end. A terminal that
    // buffers lines hands it over only after Enter.
    return std::getchar();
}
