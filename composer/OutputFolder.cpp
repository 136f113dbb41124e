#include "composer/OutputFolder.h"

#include "composer/ErrorLog.h"
#include "composer/Paths.h"
#include "composer/VudParseProject.h"
#include "foundation/Directory.h"
#include "foundation/File.h"
#include "foundation/TextFile.h"
#include "scanner/Paths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr const char* kLogName = "vesk.log.xml";
constexpr const char* kRecordName = ".vesk.record";
constexpr const char* kNewFilePrefix = ".vesk-new.";
constexpr const char* kHeaderExtensions[] = {"h", "hpp"};

/// The name under which a file is written before it takes the place of the one at `path`. The file's own name is cut
/// short where the whole would be longer than a name may be; a name that is taken then is passed over by the attempts.
Str NewFilePath(const Str& path, int attempt = 1)
{
    Str prefix = kNewFilePrefix;
    if (attempt > 1)
        prefix << attempt << '.';
    const std::string_view name = Tavik::name_part(path.View());
    Str newPath = Str(Tavik::folder_part(path.View())) + prefix;
    return newPath << name.substr(0, NAME_MAX - prefix.GetLength());
}

/// A file that a run left half written beside the one it was to replace is this program's, not the user's.
bool HoldsFiles(const Str& folder)
{
    std::error_code error;
    fs::recursive_directory_iterator entry(folder.c_str(), fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error))
        if (!fs::is_directory(entry->symlink_status(error)) &&
            entry->path().filename().native().rfind(kNewFilePrefix, 0) != 0)
            return true;
    return false;
}

bool HasContent(const Str& path, const struct stat& status, std::string_view content)
{
    Str oldContent;
    return S_ISREG(status.st_mode) && static_cast<size_t>(status.st_size) == content.size() &&
           TextFile::GetFileContent(path, oldContent) && oldContent == content;
}

void FailWithCause(const char* message, const Str& path)
{
    const char* cause = std::strerror(errno);
    ErrorLog::Fail(Str(message) + " (" + cause + ")", path);
}

/// Why the log at `path` cannot be read; empty where none is there, or a link, which is no log.
Str WhyLogUnread(const Str& path)
{
    struct stat status = {};
    if (lstat(path, &status) != 0 || S_ISLNK(status.st_mode))
        return {};
    if (S_ISDIR(status.st_mode))
        return "it is a folder";
    if (!S_ISREG(status.st_mode))
        return "it is no plain file";
    const int descriptor = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::strerror(errno);
    close(descriptor);
    return {};
}

/// Why a folder that was to be made cannot be entered; `cause` is the errno of the attempt to make it.
Str WhyNoFolder(const Str& path, int cause)
{
    struct stat status = {};
    if (stat(path, &status) == 0) {
        if (!S_ISDIR(status.st_mode))
            return "a file stands there";
        cause = access(path, X_OK) == 0 ? cause : errno;
    } else if (errno != ENOENT) {
        cause = errno; // such as links that run in a circle, where `mkdir` saw only that the name is taken
    } else if (lstat(path, &status) == 0) {
        return "a symbolic link that leads nowhere stands there";
    }
    return std::strerror(cause);
}

/// Makes the folders below `top` down to `folder`. A link among them is replaced by a folder, as a link in the place of
/// a file is replaced by the file, so that nothing is written where it leads. On a failure, the folder that could not
/// be made, with errno set, and ENOTDIR where another entry stands there; empty when all are there.
Str MakeFoldersBelow(const Str& top, const Str& folder)
{
    for (int slash = top.GetLength(); slash >= 0;) {
        const int next = folder.Find('/', slash + 1);
        Str path = next < 0 ? folder : folder.Left(next);
        struct stat status = {};
        const bool exists = lstat(path, &status) == 0;
        if (exists && S_ISLNK(status.st_mode) && unlink(path) != 0)
            return path;
        if (exists && !S_ISLNK(status.st_mode) && !S_ISDIR(status.st_mode)) {
            errno = ENOTDIR;
            return path;
        }
        if (mkdir(path, 0777) != 0 && errno != EEXIST)
            return path;
        slash = next;
    }
    return {};
}

/// A new file in the folder of `path`, under a name that nothing bears yet: any name may be one of the product's
/// files, so an entry in the way is never removed. Null, with errno set, on a failure.
std::unique_ptr<File> CreateBeside(const Str& path)
{
    constexpr int kMaxAttempts = 1000;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        auto file = std::make_unique<File>(NewFilePath(path, attempt));
        if (file->CreateNew())
            return file;
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

/// Null, with errno set, where an entry stands at `path` by now.
std::unique_ptr<File> CreateNew(const Str& path)
{
    auto file = std::make_unique<File>(path);
    return file->CreateNew() ? std::move(file) : nullptr;
}

/// The form in which the run's paths are kept and compared.
Str PlainPath(const Str& path)
{
    return Str(path).Replace("//", "/");
}

} // namespace

OutputFolder* OutputFolder::GetInstance()
{
    return &VudParseProject::GetInstance()->GetLayerStack().GetOutputFolder();
}

void OutputFolder::Choose(const Str& path)
{
    m_Path = ResolvePath(path);
}

void OutputFolder::CheckInput(const char* kind, const Str& path)
{
    if (path.IsEmpty())
        return;
    const Str folder = Str(m_Path).TrimRight('/') << '/';
    // The path may end in a link: then both the link and what it leads to must be safe.
    const Str entry = ResolvePath(Str(Tavik::folder_part(path.View()))) + "/" + Tavik::name_part(path.View());
    if ((ResolvePath(path) + "/").StartsWith(folder.View()) || entry.StartsWith(folder.View()))
        Refuse(Str("it is or contains ") + kind + " '" + path + "'");
}

void OutputFolder::CheckLinkPlace(const Str& folder, const Str& name, const Str& target)
{
    // The root folder's path alone ends in a slash.
    const auto liesIn = [this](const Str& path) {
        return m_Path == path || m_Path.StartsWith((Str(path).TrimRight('/') + "/").View());
    };
    if (liesIn(ResolvePath(folder) + "/" + name))
        Refuse("it lies where the link '" + folder + "/" + name + "' to a derivative layer is to be made");
    else if (liesIn(ResolvePath(target)))
        Refuse("it lies in the folder '" + target + "' of a derivative layer, which the link '" + folder + "/" + name +
               "' names");
}

void OutputFolder::CheckContent()
{
    if (m_bRefused)
        return;
    // Another run may be writing its log anew: the folder is judged once that run has ended.
    TakeTurn();
    // The default folder too: the user may have made it, or put files into it.
    if (!HoldsEarlierLog() && HoldsFiles(m_Path)) {
        const Str why = WhyLogUnread(GetLogPath());
        Refuse(why.IsEmpty() ? Str("it holds files but no ") + kLogName + " of an earlier run"
                             : Str("it holds files, and its ") + kLogName + " cannot be read (" + why + ")");
    }
}

void OutputFolder::Refuse(const Str& reason)
{
    if (!std::exchange(m_bRefused, true))
        ErrorLog::Fail("refusing the output folder '" + m_Path + "', which a rebuild would empty: " + reason);
}

OutputFolder::~OutputFolder()
{
    if (m_LockFd >= 0)
        close(m_LockFd);
}

bool OutputFolder::Open()
{
    m_bMadeByThisRun = Directory::CreateRecursive(m_Path);
    const int cause = errno; // asking whether the folder is there sets errno anew
    if (!Directory::exists(m_Path)) {
        ErrorLog::Fail("cannot make or enter the output folder '" + m_Path + "' (" + WhyNoFolder(m_Path, cause) + ")");
        return false;
    }
    TakeTurn();
    ErrorLog::InitLogFile(GetLogPath(), NewFilePath(GetLogPath()));
    return true;
}

void OutputFolder::RenewEarlierLog()
{
    TakeTurn();
    if (HoldsEarlierLog())
        ErrorLog::InitLogFile(GetLogPath(), NewFilePath(GetLogPath()));
}

/// A log that a run wrote begins as every log does; an empty file or one of the user's does not vouch for the folder.
bool OutputFolder::HoldsEarlierLog() const
{
    if (!IsPlainFile(GetLogPath()))
        return false;
    const int descriptor = open(GetLogPath(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    std::string head(ErrorLog::kLogHead.size(), '\0');
    const bool begins =
        read(descriptor, head.data(), head.size()) == static_cast<ssize_t>(head.size()) && head == ErrorLog::kLogHead;
    close(descriptor);
    return begins;
}

/// Two runs into one folder would each take the other's files for their own. So they take turns: the later one reads
/// the record that the earlier one left. A file system without locks lets both go on.
void OutputFolder::TakeTurn()
{
    if (m_LockFd >= 0 && m_LockedPath == m_Path)
        return; // a second lock of this run's own would wait for ever
    if (m_LockFd >= 0)
        close(m_LockFd);
    m_LockedPath = m_Path;
    m_LockFd = open(m_Path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); // a folder not made yet is locked once it is
    if (m_LockFd < 0 || flock(m_LockFd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
        return;
    std::printf("waiting for the other run of vesk in '%s'..\n", m_Path.c_str());
    std::fflush(stdout);
    while (flock(m_LockFd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

Str OutputFolder::GetLogPath() const
{
    return m_Path + "/" + kLogName;
}

Str OutputFolder::GetRecordPath() const
{
    return m_Path + "/" + kRecordName;
}

WriteResult OutputFolder::Write(const Str& path, std::string_view content, const Str& origin)
{
    const Str plainPath = PlainPath(path);
    const bool mayExist = MayHold(plainPath);
    const auto [claim, isFirst] = m_Origins.emplace(plainPath, origin);
    if (!isFirst) {
        ErrorLog::Fail(origin + " would overwrite the file of " + claim->second, plainPath);
        return WriteResult::Failed;
    }
    m_WrittenFiles.push_back(plainPath);
    return Store(plainPath, content, mayExist);
}

void OutputFolder::WriteRecord(std::string_view content)
{
    Store(GetRecordPath(), content);
}

bool OutputFolder::WasWrittenOrTouched(const Str& path) const
{
    const Str plainPath = PlainPath(path);
    return WasWritten(plainPath) || m_Touched.count(plainPath) != 0;
}

bool OutputFolder::MayHold(const Str& path) const
{
    if (!m_bMadeByThisRun)
        return true;
    const Str plainPath = PlainPath(path);
    const std::string_view folder = m_Path.View();
    const std::string_view view = plainPath.View();
    const std::string_view name = view.substr(std::min(view.size(), folder.size() + 1));
    // A ".." may lead out of the folder, and the log is not one of the written files.
    return !plainPath.StartsWith(folder) || view.substr(folder.size(), 1) != "/" ||
           view.find("/..") != std::string_view::npos || name == kLogName || WasWritten(plainPath);
}

WriteResult OutputFolder::Store(const Str& path, std::string_view content, bool mayExist)
{
    struct stat status = {};
    const bool exists = mayExist && lstat(path, &status) == 0;
    if (exists && HasContent(path, status, content))
        return WriteResult::Unchanged;

    BeginChange();
    m_bChangedHeader |= IsHeader(path);
    const Str folder = Str(Tavik::folder_part(path.View())).TrimRight('/');
    if (!folder.StartsWith((m_Path + "/").View())) {
        if (folder != m_Path)
            Directory::CreateRecursive(folder);
    } else if (StandsInTheWay(folder)) {
        return WriteResult::Failed; // reported with the first file that was to go there
    } else if (const Str failed = MakeFoldersBelow(m_Path, folder); !failed.IsEmpty()) {
        const int cause = errno;
        if (cause == ENOTDIR)
            m_InTheWay.push_back(failed);
        ErrorLog::Fail("could not make folder (" + WhyNoFolder(failed, cause) + ")", failed);
        return WriteResult::Failed;
    }
    if (exists && S_ISDIR(status.st_mode)) {
        m_InTheWay.push_back(path);
        errno = EISDIR;
        FailWithCause("could not open file", path);
        return WriteResult::Failed;
    }
    // The content is written beside a file and then takes its place, so that a failed write leaves the old file
    // whole; and replacing the entry, instead of writing into it, spares whatever else a link would lead to. Where
    // nothing stands, the file is written in its place, and a failed write removes it again.
    const std::unique_ptr<File> file = exists ? CreateBeside(path) : CreateNew(path);
    if (!file && !mayExist)
        return Store(path, content); // such as a folder made for other files, which is reported as one
    if (!file) {
        FailWithCause("could not open file", path);
        return WriteResult::Failed;
    }
    if (!file->Write(content) || !file->Close() || (exists && rename(file->GetPath(), path) != 0)) {
        FailWithCause("could not write to file", path);
        unlink(file->GetPath());
        return WriteResult::Failed;
    }
    return WriteResult::Changed;
}

bool OutputFolder::IsHeader(const Str& path)
{
    return HasExtension(path, kHeaderExtensions);
}

void OutputFolder::Touch(const Str& path)
{
    BeginChange();
    m_Touched.insert(PlainPath(path));
    // A file where one of its folders goes leaves it missing too.
    if (utimensat(AT_FDCWD, path, nullptr, AT_SYMLINK_NOFOLLOW) != 0 && errno != ENOENT && errno != ENOTDIR)
        FailWithCause("could not set the time of file", path);
}

bool OutputFolder::StandsInTheWay(const Str& path) const
{
    return std::any_of(m_InTheWay.begin(), m_InTheWay.end(),
                       [&path](const Str& entry) { return path == entry || path.StartsWith((entry + "/").View()); });
}

void OutputFolder::BeginChange()
{
    if (!std::exchange(m_bChanged, true) && !m_Path.IsEmpty())
        unlink(GetRecordPath());
}

std::vector<Str> OutputFolder::GetOldFiles(const std::function<void(const Str&)>& onUnlisted) const
{
    StringArray files;
    ParseProject::GetFiles(m_Path, files, onUnlisted);
    const Str logPath = GetLogPath();
    std::vector<Str> oldFiles;
    std::copy_if(files.begin(), files.end(), std::back_inserter(oldFiles),
                 [&](const Str& path) { return path != logPath && !WasWritten(path) && !StandsInTheWay(path); });
    return oldFiles;
}

void OutputFolder::DeleteOldFiles()
{
    BeginChange();
    // Deepest first, so that a folder that held only folders goes too.
    std::set<fs::path, std::greater<>> emptied;
    // A folder that cannot be listed, such as one whose path is longer than the system takes, would keep its files.
    const auto reportUnlisted = [](const Str& folder) { FailWithCause("could not remove files in folder", folder); };
    for (const Str& path : GetOldFiles(reportUnlisted)) {
        if (unlink(path) != 0) // a file left from an earlier product could still be compiled into this one
            FailWithCause("could not remove file", path);
        // Every old file lies below the folder, whose own path is shorter than those of the folders in it.
        for (fs::path folder = fs::path(path.c_str()).parent_path(); folder.native().size() > m_Path.GetLength();
             folder = folder.parent_path())
            emptied.insert(folder);
    }
    // Such as the folders of units that are no longer linked apart; one that still holds something stays.
    std::error_code error;
    for (const fs::path& folder : emptied)
        fs::remove(folder, error);
}

void OutputFolder::DeleteOldFiles(const std::unordered_set<Str>& paths)
{
    if (paths.empty())
        return;
    BeginChange();
    // Going by the folder's own listing, no path that a record names can lead out of it.
    for (const Str& path : GetOldFiles())
        if (paths.count(path) != 0 && unlink(path) != 0)
            FailWithCause("could not remove file", path);
}
