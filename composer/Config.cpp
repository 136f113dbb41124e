#include "composer/Config.h"

#include "composer/ErrorLog.h"
#include "composer/Identifier.h"
#include "composer/VudParseProject.h"
#include "parser/tree/Node.h"

#include <cstdio>

namespace {

template <class Describe>
Str Join(const std::vector<std::unique_ptr<Option>>& options, const char* separator, Describe describe)
{
    Str text;
    for (const auto& option : options) {
        if (!text.IsEmpty())
            text << separator;
        text << describe(*option);
    }
    return text;
}

Str TextOf(const char* setting)
{
    return setting == StrOption::m_UndefinedVal ? "" : setting;
}

} // namespace

Config* Config::GetInstance()
{
    static Config config;
    return &config;
}

void Config::Reset()
{
    *GetInstance() = Config();
}

bool Config::Init(int argc, char** argv)
{
    return util_app_config_Init(argc, argv) && argc > 1 && HasValidNameSpace();
}

/// The product's classes go into the namespace as written, so it must be a C++ name such as `shop` or `shop::v2`,
/// and one that the program leaves free: a global `main` cannot hold them, and a `std` at any depth would take the
/// place of the standard library for every `std::` inside it.
bool Config::HasValidNameSpace() const
{
    if (!m_pNameSpace || !*m_pNameSpace || m_pNameSpace == StrOption::m_UndefinedVal)
        return true;
    const std::string_view outermost =
        std::string_view(m_pNameSpace).substr(0, std::string_view(m_pNameSpace).find("::"));
    if (outermost == "main") {
        std::printf("the namespace '%s' is taken: main is the program's function\n", m_pNameSpace);
        return false;
    }
    for (std::string_view rest = m_pNameSpace;;) {
        const std::size_t end = rest.find("::");
        const Str part(rest.substr(0, end));
        if (part == "std") {
            std::printf("the namespace '%s' is taken: std is the standard library's\n", m_pNameSpace);
            return false;
        }
        if (part.IsEmpty() || MakeIdentifier(part) != part || IsKeyword(part.View()))
            break;
        if (end == std::string_view::npos)
            return true;
        rest.remove_prefix(end + 2);
    }
    std::printf("the namespace '%s' is no C++ name\n", m_pNameSpace);
    return false;
}

bool Config::util_app_config_Init(int argc, char** argv)
{
    InitOptions();
    int lastOption = 0;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-')
            continue;
        if (!OnOption(argv[i] + 1))
            return false;
        lastOption = i;
    }

    int next = lastOption + 1;
    for (const auto& param : m_Params)
        if (next < argc)
            param->Set(argv[next++]);
    // Such as the value of an option written apart from it (`-namespace shop`), or a second equation.
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-' && (i < lastOption || i >= next))
            ErrorLog::OnWarning(
                Str("ignoring the argument '") + argv[i] + "', " +
                (i < lastOption ? "which stands before the last option" : "as vesk takes one equation"));
    return true;
}

bool Config::InitOptions()
{
    AddOption("linkdir", "generate one directory for each link lib", m_bLinkDir);
    return VESK_InitOptions();
}

bool Config::VESK_InitOptions()
{
    AddOption("gpp", "generate g++ output", m_bGpp);
    AddOption("noline", "do not create line directives", m_bNoLine);
    AddOption("eq", "compose equations", m_bEq);
    AddOption("eqonly", "only compose equation files", m_bEqOnly);
    AddOption("namespace", "create namespace, defaults to equation", &m_pNameSpace, nullptr);
    AddOption("s", "source directory", &m_pSourceDir, nullptr);
    AddOption("o", "output directory", &m_pOutDir, nullptr);
    AddParam("equation", "equation to compose", &m_pEquationPath, "");
    m_bGpp = !Node::m_bMsVc;
    return m_bGpp;
}

void Config::AddOption(const Str& name, const Str& help, bool& target)
{
    m_Options.push_back(std::make_unique<BoolOption>(name, help, target));
}

void Config::AddOption(const Str& name, const Str& help, const char** target, const char* defaultValue)
{
    m_Options.push_back(std::make_unique<StrOption>(name, help, target, defaultValue));
}

void Config::AddParam(const Str& name, const Str& help, const char** target, const char* defaultValue)
{
    m_Params.push_back(std::make_unique<StrOption>(name, help, target, defaultValue));
}

bool Config::OnOption(const Str& text)
{
    const int equals = text.Find('=');
    const Str name = equals < 0 ? text : text.Left(equals);
    const Str value = equals < 0 ? Str() : text.From(equals + 1);
    for (const auto& option : m_Options) {
        if (option->GetName() != name)
            continue;
        if (!value.IsEmpty() && !option->TakesValue())
            ErrorLog::OnWarning("ignoring the option '-" + text + "', as the flag -" + name + " takes no value");
        else if (value.IsEmpty())
            option->Set();
        else
            option->Set(value);
        return true;
    }
    std::printf("unknown option: -%s\n", text.c_str());
    return false;
}

Str Config::GetOptions() const
{
    return Join(m_Options, "\n", [](const Option& option) {
        return Str().Format("  -%-19s%s (%c)", option.GetName().c_str(), option.GetHelp().c_str(),
                            option.IsSet() ? '+' : '-');
    });
}

Str Config::GetParams() const
{
    return Join(m_Params, " ", [](const Option& param) { return param.GetName(); });
}

Str Config::GetSettings() const
{
    return Join(m_Options, "\n", [](const Option& option) {
        return Str().Format("-%s:\t%s (%s)", option.GetName().c_str(), option.GetStrVal(), option.GetHelp().c_str());
    });
}

Str Config::GetOutDir() const
{
    return TextOf(m_pOutDir);
}

Str Config::GetSourceDir() const
{
    return TextOf(m_pSourceDir);
}

Str Config::GetNameSpace() const
{
    if (m_pNameSpace && *m_pNameSpace)
        return TextOf(m_pNameSpace);
    Str name = MakeIdentifier(VudParseProject::GetInstance()->GetEquationName());
    if (name == "main") // the program's function
        name << '_';
    return name;
}
