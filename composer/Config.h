#pragma once

#include "composer/Option.h"
#include "foundation/Str.h"

#include <memory>
#include <vector>

/// The settings of a run, parsed from the command line: options first, then the equation file.
class Config {
public:
    static Config* GetInstance();
    /// Forgets the command line.
    static void Reset();

    /// False for an unknown option, a namespace that is no C++ name and a command line without any argument.
    bool Init(int argc, char** argv);
    bool util_app_config_Init(int argc, char** argv);
    bool InitOptions();
    void AddOption(const Str& name, const Str& help, bool& target);
    void AddOption(const Str& name, const Str& help, const char** target, const char* defaultValue);
    void AddParam(const Str& name, const Str& help, const char** target, const char* defaultValue);
    /// Takes one argument, less its dash.
    bool OnOption(const Str& text);

    /// The option list of the usage text.
    Str GetOptions() const;
    Str GetParams() const;
    /// Every option with its present value, one a line.
    Str GetSettings() const;

    /// These are empty when the option is absent.
    Str GetOutDir() const;
    Str GetSourceDir() const;
    Str GetNameSpace() const;
    bool HasValidNameSpace() const;

    bool m_bGpp = false;
    bool m_bNoLine = false;
    bool m_bEqOnly = false;
    bool m_bEq = false;
    bool m_bLinkDir = false;
    const char* m_pEquationPath = nullptr;

private:
    bool VESK_InitOptions();

    std::vector<std::unique_ptr<Option>> m_Options;
    std::vector<std::unique_ptr<Option>> m_Params;
    const char* m_pNameSpace = StrOption::m_UndefinedVal;
    const char* m_pSourceDir = StrOption::m_UndefinedVal;
    const char* m_pOutDir = StrOption::m_UndefinedVal;
};
