#include "foundation/StringListFile.h"

#include "foundation/Directory.h"
#include "foundation/FileStat.h"
#include "foundation/TextFile.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr const char* kMissing = "it does not exist";

/// The text of the system's error behind the failure.
Str WithCause(const char* failure)
{
    return Str(failure) + " (" + std::strerror(errno) + ")";
}

} // namespace

bool StringListFile::Load(const Str& path)
{
    const Str withExtension = path + "." + m_DefaultExtension;
    const Str firstChoice = path.Find(m_DefaultExtension) >= 0 || HasDefaultExtension(path) ? path : withExtension;
    m_Failure.Empty();
    Str reported = firstChoice;
    for (const Str& candidate : {firstChoice, withExtension}) {
        Locate(candidate);
        Str failure = ReadLines(candidate);
        if (failure.IsEmpty())
            return true;
        // The file that is there tells more than the one that is not.
        if (m_Failure.IsEmpty() || (m_Failure == kMissing && failure != kMissing)) {
            m_Failure = std::move(failure);
            reported = candidate;
        }
    }
    Locate(reported);
    return false;
}

void StringListFile::Locate(const Str& path)
{
    const int nameStart = path.ReverseFind('/') + 1;
    m_Dir = Directory::MakeAbsPath(nameStart > 0 ? path.Left(nameStart) : Str("."));
    m_Name = path.From(nameStart);
    // A folder that cannot be entered leaves the path as it was tried, whose ".." could hide the folder that is
    // missing.
    m_Path = m_Dir.IsEmpty() ? path : (m_Dir == "/" ? m_Dir : m_Dir + '/') + m_Name;

    if (HasDefaultExtension(m_Name))
        m_Name.SetLength(m_Name.length() - m_DefaultExtension.length() - 1);
}

bool StringListFile::HasDefaultExtension(const Str& path) const
{
    const Str suffix = "." + m_DefaultExtension;
    return path.Right(suffix.length()).CompareNoCase(suffix) == 0;
}

/// Why the lines of the located file, given as `path`, cannot be added; empty when they are.
Str StringListFile::ReadLines(const Str& path)
{
    // Without a folder the path would name an unrelated file in the root. A pipe or a device could make the read
    // wait, or never end.
    FileStat status;
    if (!status.stat(m_Dir.IsEmpty() ? path : m_Path))
        return errno == ENOENT || errno == ENOTDIR ? Str(kMissing) : WithCause("it cannot be examined");
    if (m_Dir.IsEmpty())
        return "its folder cannot be entered";
    if (status.is_dir())
        return "it is a folder";
    if (!S_ISREG(status.st_mode))
        return "it is no regular file";
    Str content;
    if (!TextFile::GetFileContent(m_Path, content))
        return WithCause("it could not be read");
    if (!ParseFile(content))
        return "it holds a zero byte";
    return {};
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
    for (int index = 0; index < lines.GetSize(); ++index)
        AddString(lines[index].c_str(), index + 1);
    return true;
}

void StringListFile::AddString(const char* line, int lineNumber)
{
    Str text = line;
    text.Trim("\t\r ");
    const bool isComment = text.StartsWith("#") || text.StartsWith(";") || text.StartsWith("//");
    if (!text.IsEmpty() && !isComment) {
        m_Lines.Add(std::move(text));
        m_LineNumbers.push_back(lineNumber);
    }
}

bool StringListFile::HasChangedSince(std::time_t time) const
{
    FileStat status;
    return !status.stat(m_Path) || status.st_mtime >= time;
}
