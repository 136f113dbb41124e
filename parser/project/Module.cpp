/*
 * Sorts the files of a module into a declaration and an implementation unit by their extensions,
 * and passes parsing and listeners on to both. The table of extensions decides language and role
 * at once, and all the static queries read it through FindExtension. The first file accepted
 * settles the language, and the name too unless one was set before.
 */
#include "parser/project/Module.h"

#include "foundation/Directory.h"

namespace {

enum class Role { None, Declaration, Implementation };

struct Extension {
    const char* text;
    FileTypes type;
    Role role;
};

// Languages that do not split a class over two files have the declaration role alone, so their
// files go to the declaration unit.
constexpr Extension kExtensions[] = {
    {"h", FileTypes::Cpp, Role::Declaration},         {"cc", FileTypes::Cpp, Role::Implementation},
    {"cpp", FileTypes::Cpp, Role::Implementation},    {"ah", FileTypes::Aspect, Role::Declaration},
    {"qax", FileTypes::Aspect, Role::Implementation}, {"cs", FileTypes::CSharp, Role::Declaration},
    {"jak", FileTypes::Jak, Role::Declaration},       {"java", FileTypes::Java, Role::Declaration},
};

Extension FindExtension(const char* text)
{
    for (const Extension& extension : kExtensions)
        if (Chars::CompareNoCase(text, extension.text) == 0)
            return extension;
    return {text, FileTypes::Unknown, Role::None};
}

} // namespace

Module::Module(ParseProject& project, const Str& dir) : m_Project(project), m_Dir(dir) {}

// Takes over name, folder, language, files and the opening callback; parse results and the token
// listener stay behind with the other module.
Module::Module(const Module& other)
    : m_Project(other.m_Project), m_Name(other.m_Name), m_Dir(other.m_Dir), m_FileType(other.m_FileType)
{
    m_DeclUnit.SetFile(other.GetDeclFile(), true);
    m_ImplUnit.SetFile(other.GetImplFile(), true);
    m_DeclUnit.OnOpened(other.m_DeclUnit.GetOnOpened());
}

bool Module::IsDeclFile(const FileName& file)
{
    return FindExtension(file.GetExt()).role == Role::Declaration;
}

bool Module::IsImplFile(const FileName& file)
{
    return FindExtension(file.GetExt()).role == Role::Implementation;
}

FileTypes Module::GetFileType(const char* ext)
{
    return FindExtension(ext).type;
}

const char* Module::ConvertToImplFileExt(const Str& ext)
{
    // Every extension but `ah` gives `cpp`, an unknown one included.
    return ext.CompareNoCase("ah") == 0 ? "qax" : "cpp";
}

bool Module::AddFile(const FileName& file)
{
    if (!IsDeclFile(file) && !IsImplFile(file))
        return false;
    ParseUnit& unit = IsDeclFile(file) ? m_DeclUnit : m_ImplUnit;
    // A refused file must leave name and language untouched, so the unit is asked first.
    if (!unit.SetFile(file, false))
        return false;

    if (m_Name.IsEmpty())
        m_Name = file.GetName();
    if (m_FileType == FileTypes::Unknown)
        m_FileType = GetFileType(file.GetExt());
    return true;
}

Str Module::RelPath(const Str& path) const
{
    return Directory::MakeRelPath(m_Dir, path);
}

void Module::SetTokenListener(CTokenListener* listener)
{
    m_DeclUnit.SetTokenListener(listener);
    m_ImplUnit.SetTokenListener(listener);
}

bool Module::Parse(bool verbose)
{
    // Both results are taken before they are joined, since `||` on the calls themselves would skip
    // the implementation file once the declaration file had parsed.
    const bool declParsed = m_DeclUnit.Parse(verbose);
    const bool implParsed = m_ImplUnit.Parse(verbose);
    return declParsed || implParsed;
}
