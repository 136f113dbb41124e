#include "parser/project/ParserConfig.h"

#include <cstring>

bool ParserConfig::Init(int argc, char** argv, bool async)
{
    m_bAsync = async;
    InitPaths();
    InitParams(argc, argv);
    return true;
}

void ParserConfig::AddParam(const char* name, const char* value)
{
    if (strcmp(name, "I") == 0)
        m_IncludePaths.Add(value);
    m_Params.SetAt(name, value);
}

void ParserConfig::InitParams(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        Str name(argv[i], strcspn(argv[i], "="));
        name.TrimLeft('-').Trim('"');
        const bool valueFollows = (name == "I" || name == "D") && i + 1 < argc;
        if (valueFollows)
            ++i;
        AddParam(name, argv[i]);
    }
}
