#pragma once

#include "foundation/Str.h"

/// The program: turns a command line into a build, and the build's outcome into an exit code.
class Application {
public:
    static Application* GetInstance();
    /// Frees and forgets everything a run has left behind: the project with its classes and parsed files, the
    /// interned texts, the options, the statistics and the log. Run begins with it, so one process can run many builds.
    static void Reset();

    virtual ~Application() = default;

    /// Returns 0, or 1 after a usage error or when the product on disk is incomplete.
    int Run(int argc, char** argv);
    /// Null stands for the program's own name and parameters.
    void PrintUsage(const char* name, const char* params) const;
    virtual Str GetOptions() const;
    virtual Str GetParams() const;
    static int WaitKey();

private:
    void OnCreate();
    bool Initialize();
    int main();

    int m_Argc = 0;
    char** m_Argv = nullptr;
    const char* m_pAppPath = nullptr;
    Str m_AppName;
};

/// The application, once it exists.
extern Application* pApp;
