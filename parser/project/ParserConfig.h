#pragma once

#include "foundation/Array.h"
#include "foundation/Map.h"

/// The parse project's view of the command line, in which every argument is a parameter.
class ParserConfig {
public:
    bool Init(int argc, char** argv, bool async);
    /// There are no default include paths to set up.
    static bool InitPaths() { return true; }
    /// Replaces an earlier parameter of that name. Each value of "I" is also an include path.
    void AddParam(const char* name, const char* value);

    const MapStringToString& GetParams() const { return m_Params; }
    const StringArray& GetIncludePaths() const { return m_IncludePaths; }
    bool Gpp() const { return m_Params.Contains("gpp") || m_Params.Contains("GPP"); }
    bool ParseAsync() const { return m_bAsync; }

private:
    void InitParams(int argc, char** argv);

    MapStringToString m_Params;
    StringArray m_IncludePaths;
    bool m_bAsync = false;
};
