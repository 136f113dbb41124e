#pragma once

#include "foundation/CNoCopyObject.h"
#include "foundation/Str.h"

class OutFile;

/// Writes the frame of a C++ file: include guard, include lines, namespace block and forward declarations.
/// Without the namespace option the namespace operations write nothing.
class CppFile : CNoCopyObject {
public:
    /// With `guard`, the end of the include guard is written when this object goes.
    explicit CppFile(OutFile& file, bool guard = false) : m_File(file), m_bGuard(guard) {}
    ~CppFile();

    /// The guard's symbol and a line feed: `name_h__included` for a name that is an identifier, and for any other one
    /// that no other name has.
    static Str CreateIfDef(const Str& name);
    void BeginGuard(const Str& name);
    /// Closes the namespace block as well.
    void EndGuard(const Str& name);
    /// These two name the guard after the file.
    void BeginGuard();
    void EndGuard();

    /// Adds ".h" to a name that has no header's extension.
    void Include(const Str& name);
    void IncludeFile(const Str& fileName);
    /// Includes the header named like this file.
    void IncludeHeader();
    void FwdDecl(const Str& className);

    void OpenNS();
    void CloseNS();
    void UsingNS();
    void CloseCpp();

private:
    OutFile& m_File;
    bool m_bGuard;
};
