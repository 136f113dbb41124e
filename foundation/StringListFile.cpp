#include "foundation/StringListFile.h"

#include "foundation/Directory.h"
#include "foundation/FileStat.h"
#include "foundation/TextFile.h"

bool StringListFile::Load(const Str& path)
{
    const Str withExtension = path + "." + m_DefaultExtension;
    const Str firstChoice = path.Find(m_DefaultExtension) >= 0 || HasDefaultExtension(path) ? path : withExtension;
    for (const Str& candidate : {firstChoice, withExtension}) {
        Locate(candidate);
        if (ReadLines())
            return true;
    }
    Locate(firstChoice);
    return false;
}

void StringListFile::Locate(const Str& path)
{
    const int nameStart = path.ReverseFind('/') + 1;
    m_Dir = Directory::MakeAbsPath(nameStart > 0 ? path.Left(nameStart) : Str("."));
    m_Name = path.From(nameStart);
    m_Path = (m_Dir == "/" ? m_Dir : m_Dir + '/') + m_Name;

    if (HasDefaultExtension(m_Name))
        m_Name.SetLength(m_Name.length() - m_DefaultExtension.length() - 1);
}

bool StringListFile::HasDefaultExtension(const Str& path) const
{
    const Str suffix = "." + m_DefaultExtension;
    return path.Right(suffix.length()).CompareNoCase(suffix) == 0;
}

bool StringListFile::ReadLines()
{
    // Without a folder the path would name an unrelated file in the root. A pipe or a device could make the read
    // wait, or never end.
    FileStat status;
    Str content;
    return !m_Dir.IsEmpty() && status.stat(m_Path) && S_ISREG(status.st_mode) &&
           TextFile::GetFileContent(m_Path, content) && ParseFile(content);
}

bool StringListFile::ParseFile(const Str& content)
{
    // Lines of text hold no zero byte; one would cut its line short.
    if (content.View().find('\0') != std::string_view::npos)
        return false;
    TextFile text;
    text.SetContent(TextFile::SkipByteOrderMark(content.View()));
    Array<Str> lines;
    text.GetLines(lines);
    for (const Str& line : lines)
        AddString(line.c_str());
    return true;
}

void StringListFile::AddString(const char* line)
{
    Str text = line;
    text.Trim("\t\r ");
    const bool isComment = text.StartsWith("#") || text.StartsWith(";") || text.StartsWith("//");
    if (!text.IsEmpty() && !isComment)
        m_Lines.Add(std::move(text));
}

bool StringListFile::HasChangedSince(std::time_t time) const
{
    FileStat status;
    return !status.stat(m_Path) || status.st_mtime >= time;
}
