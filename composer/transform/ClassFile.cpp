#include "composer/transform/ClassFile.h"

#include "composer/ErrorLog.h"
#include "composer/VudParseProject.h"
#include "composer/transform/ClassInterface.h"
#include "composer/transform/CppFile.h"
#include "composer/transform/OutFile.h"

void ClassFile::WriteIncludesAndForwards(CppFile& file) const
{
    for (const Str& name : m_Includes)
        file.Include(name);
    file.OpenNS();
    for (const Str& name : m_Forwards)
        file.FwdDecl(name);
}

void ClassFile::WriteClass(const Str& folder, const Str& declaration) const
{
    if (VudParseProject::GetInstance()->GetLayerStack().HasModule(m_Name)) {
        ErrorLog::Fail("the class generated for " + m_Origin + " would replace class " + m_Name);
        return;
    }
    WriteHeader(folder, declaration);
    if (!m_ImplText.IsEmpty())
        WriteImpl(folder);
}

void ClassFile::WriteHeader(const Str& folder, const Str& declaration) const
{
    OutFile file(GetFilePath(folder), m_Origin);
    CppFile frame(file, true);
    frame.BeginGuard();
    for (const ClassInterface* owner : m_LeadingTexts)
        owner->WriteLeadingText(file);
    WriteIncludesAndForwards(frame);
    file.SaveString(declaration);
}

void ClassFile::WriteImpl(const Str& folder) const
{
    OutFile file(folder + "/" + m_Name + ".cpp", m_Origin);
    CppFile frame(file);
    frame.IncludeHeader();
    frame.OpenNS();
    file.SaveString(m_ImplText);
    frame.CloseNS();
}
