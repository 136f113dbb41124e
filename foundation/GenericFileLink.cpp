#include "foundation/GenericFileLink.h"

#include "foundation/Directory.h"
#include "foundation/File.h"
#include "foundation/StringTokenizer.h"
#include "foundation/TextFile.h"
#include "scanner/SysCall.h"

#include <filesystem>
#include <string>

namespace {

constexpr const char* kWhiteSpace = " \t\n\v\f\r";

/// The word that leads from the folder to the target: relative where the two share a folder below the root, so that
/// a copy of the tree leads into the copy, and a target below the folder is named without the folder's own name, so
/// that the way stays when the folder is renamed.
Str LinkWord(const Str& dir, const Str& target)
{
    // ".." leads out of the real folder, not out of a symbolic link to it.
    const Str realDir = Directory::MakeAbsPath(dir);
    const Str& base = realDir.IsEmpty() ? dir : realDir;
    const Str path = target.StartsWith("/") ? target : Directory::MakeAbsPath(dir, target);
    if (path.IsEmpty())
        return target;
    const std::string relative = std::filesystem::path(path.c_str()).lexically_relative(base.c_str()).string();
    return Directory::GetCommonParrent(base, path).IsEmpty() || relative.empty() ? path : Str(relative.c_str());
}

} // namespace

void GenericFileLink::UpdateLink(const Str& dir, const Str& name, const Str& target, bool hasLinkFile)
{
    const Str linkPath = dir + "/" + name;
    const Str linkFile = linkPath + ".link";
    FileStat status;
    if (!status.stat(linkPath)) // relative, as the link file's word, so that a copy of the tree leads into the copy
        CreateOsLink(linkPath, target.StartsWith("/") ? LinkWord(dir, target) : target);
    else if (!hasLinkFile && !status.lstat(linkFile)) // no link there is written through, even one that leads nowhere
        CreateOwnLink(linkFile, dir, target);
}

Str GenericFileLink::ReadWord(const Str& linkFile)
{
    Str content;
    // A zero byte would cut the word short, and so lead elsewhere than the file says.
    if (!TextFile::GetFileContent(linkFile, content) || content.View().find('\0') != std::string_view::npos)
        return {};
    return StringTokenizer(Str(TextFile::SkipByteOrderMark(content.View())), kWhiteSpace).GetNextToken();
}

Str GenericFileLink::ReadOwnLink(const Str& linkFile)
{
    const Str word = ReadWord(linkFile);
    if (word.IsEmpty() || word.StartsWith("/") || File::GetLastFileSepPos(linkFile) < 0)
        return Directory::MakeAbsPath(word);
    return Directory::MakeAbsPath(File::ExtractFilePath(linkFile), word);
}

bool GenericFileLink::NamesNoTarget(const Str& linkFile)
{
    Str content;
    return TextFile::GetFileContent(linkFile, content) &&
           TextFile::SkipByteOrderMark(content.View()).find_first_not_of(kWhiteSpace) == std::string_view::npos;
}

bool GenericFileLink::HoldsSeveralWords(const Str& linkFile)
{
    Str content;
    if (!TextFile::GetFileContent(linkFile, content))
        return false;
    StringTokenizer words(Str(TextFile::SkipByteOrderMark(content.View())), kWhiteSpace);
    words.GetNextToken();
    return words.HasMoreTokens();
}

void GenericFileLink::CreateOwnLink(const Str& linkFile, const Str& dir, const Str& target)
{
    const Str word = LinkWord(dir, target);
    if (word.View().find_first_of(kWhiteSpace) == std::string_view::npos)
        TextFile::WriteFileContent(word, linkFile);
}

bool GenericFileLink::CreateOsLink(const Str& path, const Str& target)
{
    return Tavik::SysCall::createlink(path, target);
}

bool GenericFileLink::SetModiTime(const Str& path, std::time_t time, bool flag)
{
    return Tavik::SysCall::SetFileTime(path, time, flag);
}
