/*
 * Moves a whole file between the disk and m_Content, through a File that lives only as long as the
 * call. The overloads set path or content first and end in one Load and one Save. The static
 * functions that touch the disk work on a TextFile of their own.
 */
#include "foundation/TextFile.h"

#include "foundation/File.h"

void TextFile::GetLines(Array<Str>& lines) const
{
    std::string_view rest = m_Content.View();
    rest = rest.substr(0, rest.find('\0'));
    for (std::size_t end; (end = rest.find_first_of("\r\n")) != std::string_view::npos;) {
        lines.Add(Str(rest.substr(0, end)));
        // Both characters of "\r\n" go at once, or "a\r\nb" would give an empty line between "a"
        // and "b".
        rest.remove_prefix(rest.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1);
    }
    lines.Add(Str(rest));
}

bool TextFile::Load()
{
    File file(m_Path);
    if (!file.OpenForReading())
        return false;
    m_Content.Empty();
    return file.Read(m_Content);
}

bool TextFile::Load(const char* path)
{
    m_Path = path;
    return Load();
}

bool TextFile::Save(bool create, bool truncate) const
{
    File file(m_Path);
    // Close counts too, as a write error may show only then.
    return file.OpenForWriting(create, truncate) && file.Write(m_Content.View()) && file.Close();
}

bool TextFile::Save(const char* text, bool create, bool truncate)
{
    m_Content = text;
    return Save(create, truncate);
}

bool TextFile::SaveAs(const char* text, const Str& path)
{
    m_Path = path;
    return Save(text, true, true);
}

bool TextFile::WriteFileContent(const Str& content, const Str& path)
{
    TextFile file(path);
    file.SetContent(content.View());
    return file.Save(true, true);
}

bool TextFile::GetFileContent(const Str& path, Str& content)
{
    TextFile file(path);
    if (!file.Load())
        return false;
    content = std::move(file.m_Content);
    return true;
}

bool TextFile::GetFileContent(const Str& path, Array<Str>& lines)
{
    TextFile file(path);
    if (!file.Load())
        return false;
    file.GetLines(lines);
    return true;
}

std::string_view TextFile::SkipByteOrderMark(std::string_view text)
{
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    // For a text shorter than the mark, substr gives what there is, and the comparison fails.
    return text.substr(0, kMark.size()) == kMark ? text.substr(kMark.size()) : text;
}
