#include "composer/transform/CppFile.h"

#include "composer/Identifier.h"
#include "composer/transform/OutFile.h"

CppFile::~CppFile()
{
    if (!m_bGuard)
        return;
    EndGuard();
    CloseCpp();
}

Str CppFile::CreateIfDef(const Str& name)
{
    // A name that is an identifier as it stands keeps the usual guard. Any other, which could be mapped onto the name
    // of another header, is escaped, and its guard ends with a '_', as no usual guard does.
    const Str usual = name + "_h__included";
    if (MakeIdentifier(usual) == usual)
        return usual + "\n";
    return EscapeToIdentifier(name) + "_h__included_\n";
}

void CppFile::BeginGuard(const Str& name)
{
    const Str symbol = CreateIfDef(name);
    m_File.GetStream() << "#ifndef " << symbol << "#define " << symbol << '\n';
}

void CppFile::EndGuard(const Str& name)
{
    CloseNS();
    m_File.GetStream() << "\n#endif //" << CreateIfDef(name) << '\n';
}

/// A header that the composer generates is guarded after its name and extension, as `Shape_h_h__included`, apart from
/// the guard of a class's header.
void CppFile::BeginGuard()
{
    BeginGuard(m_File.GetFileName().GetName() + "_h");
}

void CppFile::EndGuard()
{
    EndGuard(m_File.GetFileName().GetName() + "_h");
}

void CppFile::Include(const Str& name)
{
    IncludeFile(name.EndsWith(".h") || name.EndsWith(".ah") ? name : name + ".h");
}

void CppFile::IncludeFile(const Str& fileName)
{
    m_File.GetStream() << "#include \"" << fileName << "\"\n";
}

void CppFile::IncludeHeader()
{
    Include(m_File.GetFileName().GetName());
}

void CppFile::FwdDecl(const Str& className)
{
    m_File.GetStream() << "class " << className << ";\n";
}

void CppFile::OpenNS()
{
    if (m_File.GetNameSpace().IsEmpty())
        return;
    m_File.GetStream() << "namespace " << m_File.GetNameSpace() << "{\n";
    m_File.SetNameSpaceOpen(true);
}

void CppFile::CloseNS()
{
    if (m_File.GetNameSpace().IsEmpty())
        return;
    m_File.GetStream() << "\n\n} //end namespace " << m_File.GetNameSpace() << '\n';
    m_File.SetNameSpaceOpen(false);
}

void CppFile::UsingNS()
{
    if (!m_File.GetNameSpace().IsEmpty())
        m_File.GetStream() << "using namespace " << m_File.GetNameSpace() << ";\n";
}

void CppFile::CloseCpp()
{
    m_File.GetStream() << '\n';
}
