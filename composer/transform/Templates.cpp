#include "composer/transform/Templates.h"

#include "composer/Config.h"
#include "composer/ErrorLog.h"
#include "composer/VudParseProject.h"
#include "composer/transform/CodeText.h"
#include "foundation/PathIterator.h"
#include "foundation/TextFile.h"

Templates* Templates::GetInstance()
{
    return &VudParseProject::GetInstance()->GetTemplates();
}

void Templates::Init(const char* folder)
{
    m_TemplateDir = folder;
    for (PathIterator entries(m_TemplateDir + "/general"); entries;) {
        const Str name = entries.Next();
        if (!entries.IsDir())
            AddFile(name, entries.GetFullPath());
    }
}

void Templates::AddFile(const Str& fileName, const Str& path)
{
    const int nameLength = fileName.Find(".templ");
    Array<Str> lines;
    if (nameLength < 0 || !TextFile::GetFileContent(path, lines))
        return;
    Str text;
    CreateLineDirectives(lines, path, text);
    m_Texts.SetAt(fileName.Left(nameLength), text);
}

void Templates::CreateLineDirectives(const Array<Str>& lines, Str path, Str& text)
{
    path.Replace('\\', '/');
    int lineNumber = 0;
    for (const Str& line : lines) {
        ++lineNumber;
        if (line.StartsWith("//<LINE>")) {
            if (!Config::GetInstance()->m_bNoLine)
                text << LineDirective(lineNumber + 1, path) << '\n';
        } else if (!line.StartsWith("//<META />")) {
            text << line << '\n';
        }
    }
}

Str Templates::GetTemplate(const char* name) const
{
    Str text;
    if (!m_Texts.Lookup(name, text))
        FileNotFound(name);
    return text;
}

void Templates::FileNotFound(const char* name) const
{
    ErrorLog::Fail(Str().Format("template file '%s' not found in folder %s", name, m_TemplateDir.c_str()));
}
