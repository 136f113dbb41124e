/*
 * Records pairs of source and destination folders, walks each new source, and answers questions
 * about the result. A walk fills the lists of files, folders and, on request, status records,
 * which the iterators then step through. Coverage of a new source is judged on the paths as they
 * were given, while the tests for lying below a source compare resolved absolute paths. In both
 * cases a final "/" keeps a folder from matching a sibling whose name merely starts the same.
 */
#include "scanner/PathManager.h"

#include "scanner/ErrorStream.h"
#include "scanner/Paths.h"

#include <filesystem>
#include <iostream>

namespace Tavik {

namespace {

bool starts_with(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

/// The canonical form of as much of the path as exists, followed by the rest without its "." and ".." steps.
OptionalText absolute_form(const char* path, ErrorSink& sink)
{
    const OptionalText anchored = anchored_path(path, &sink);
    if (!anchored)
        return {};
    std::error_code error;
    const std::filesystem::path form = std::filesystem::weakly_canonical(*anchored, error);
    // When the file system cannot resolve the path, the dots are removed from the text alone,
    // without regard to links.
    return error ? std::filesystem::path(*anchored).lexically_normal().string() : form.string();
}

} // namespace

void PathInfo::src(const char* path)
{
    if (path)
        m_Source = path;
}

PathIterator::PathIterator(const char* pattern)
{
    this->pattern(pattern);
    ErrorStream errors(std::cerr);
    m_pFilter->comperror(errors);
}

// Only the filter changes: the position stays, so a cursor in mid-list goes on from there. Errors
// of the new pattern are not reported here; it then matches nothing.
void PathIterator::pattern(const char* pattern)
{
    m_pFilter = std::make_unique<RegComp>(pattern ? pattern : ".*");
}

const char* PathIterator::advance(const Array<Filename>& entries)
{
    while (m_Position < entries.length()) {
        // The position moves on before the match is tried, so the next call starts behind the
        // entry returned.
        const Filename& entry = entries[m_Position++];
        if (m_pFilter->match(entry.name())) {
            m_Current = entry;
            return file();
        }
    }
    m_Position = 0;
    return nullptr;
}

void PathManager::addPath(const char* source, const char* destination, bool recursive, bool keepStatus)
{
    const OptionalText folder = addSeparator(source);
    // With "src/" stored, "src/lib" becomes "src/lib/" and is skipped together with its
    // destination, while "src2" is taken. Without a source, a destination alone is still recorded,
    // but nothing is walked.
    if (folder ? is_covered(*folder) : !destination)
        return;
    PathInfo pair;
    pair.src(folder.c_str());
    pair.dest(addSeparator(destination).c_str());
    m_Paths.append(pair);
    if (source)
        traverse(source, recursive, keepStatus);
}

bool PathManager::is_covered(std::string_view source) const
{
    return std::any_of(m_Paths.begin(), m_Paths.end(),
                       [source](const PathInfo& pair) { return pair.src() && starts_with(source, pair.src()); });
}

void PathManager::traverse(const char* folder, bool recursive, bool keepStatus)
{
    Walk walk{recursive, keepStatus, {}};
    FileInfo info;
    // The top folder counts as entered too, so a link further down that leads back to it does not
    // start the walk again.
    if (recursive && SysCall::stat(folder, info))
        walk.enter(info);
    walk_folder(folder, walk);
}

bool PathManager::Walk::enter(const FileInfo& folder)
{
    // Device and inode identify a folder whatever path led to it; a second insertion fails and
    // yields false.
    return entered.emplace(folder.status().st_dev, folder.status().st_ino).second;
}

// The longest path that stat takes bounds the recursion.
void PathManager::walk_folder(const std::string& folder, Walk& walk)
{
    for (const std::string& path : list_folder(folder)) {
        FileInfo info;
        if (!SysCall::stat(path.c_str(), info, &m_Sink))
            continue;
        if (walk.keepStatus)
            m_Statuses.push_back(std::make_unique<FileInfo>(info));
        if (!info.is_dir()) {
            addFile(Filename(path.c_str()));
            continue;
        }
        m_Folders.append(Filename(path.c_str()));
        // The folder is already listed at this point, so one reached by a second name appears in
        // the list but is not walked again.
        if (walk.recursive && walk.enter(info))
            walk_folder(path, walk);
    }
}

std::vector<std::string> PathManager::list_folder(const std::string& folder) const
{
    const auto close = [this](DIR* handle) { SysCall::closedir(handle, &m_Sink); };
    const std::unique_ptr<DIR, decltype(close)> handle(SysCall::opendir(folder.c_str(), &m_Sink), close);
    if (!handle) {
        m_Sink << sev_error << "Couldn't open directory `" << folder.c_str() << "'." << endMessage;
        return {};
    }
    // The names are gathered first, so the handle is closed before the caller descends and a deep
    // tree does not hold one open folder per level.
    std::vector<std::string> paths;
    while (const dirent* entry = SysCall::readdir(handle.get()))
        paths.push_back(join_path(folder, entry->d_name));
    return paths;
}

void PathManager::addFile(const Filename& file)
{
    // The set holds views, not characters, so it relies on the name's characters staying in place
    // while the manager lives.
    if (file.name() && m_FileNames.insert(file.name()).second)
        m_Files.append(file);
}

void PathManager::setDest(const char* source, const char* destination)
{
    if (!source)
        return;
    // The comparison is exact, and a null destination removes the stored one.
    for (int i = m_Paths.length() - 1; i >= 0; --i) {
        PathInfo& pair = m_Paths.get(i);
        if (pair.src() && std::string_view(pair.src()) == source) {
            pair.dest(addSeparator(destination).c_str());
            return;
        }
    }
}

// Pairs each source with a destination in either order; a second option of a kind that is still
// pending closes the pair. So "-p a -p b -d c" adds a without a destination, then b with c.
// Options that do not have exactly one argument are skipped.
void PathManager::configure(const Config& config)
{
    const char* source = nullptr;
    const char* destination = nullptr;
    const auto addPending = [&] { addPath(std::exchange(source, nullptr), std::exchange(destination, nullptr)); };

    for (const ConfigOption& option : config) {
        if (option.arguments.size() != 1)
            continue;
        const char* argument = option.arguments.front().c_str();
        if (option.name == "-w") {
            protect(argument);
        } else if (option.name == "-p" || option.name == "-d") {
            const char*& pending = option.name == "-p" ? source : destination;
            if (pending)
                addPending();
            pending = argument;
        }
    }
    if (source || destination)
        addPending();
}

void PathManager::join(const PathManager& other)
{
    // Appending a list of patterns to itself would never reach its end.
    if (&other == this)
        return;
    // The sources are walked anew, recursively and without keeping status records, instead of
    // copying the other manager's files.
    for (const PathInfo& pair : other.m_Paths)
        addPath(pair.src(), pair.dest());
    for (const RegComp& pattern : other.m_ProtectPatterns)
        m_ProtectPatterns.push_back(pattern);
}

const FileInfo* PathManager::iterate(FileInfoIterator& iterator) const
{
    if (iterator.m_Position >= m_Statuses.size())
        iterator = {};
    else
        iterator.m_pCurrent = m_Statuses[iterator.m_Position++].get();
    return iterator.m_pCurrent;
}

void PathManager::glob(const char* pattern)
{
    PathIterator iterator(pattern);
    while (iterate(iterator))
        action(iterator);
}

void PathManager::protect(const char* pattern)
{
    if (pattern)
        m_ProtectPatterns.emplace_back(pattern);
}

bool PathManager::isProtected(const char* path) const
{
    const auto matches = [path](const RegComp& pattern) { return pattern.match(path); };
    // A null path is not protected, and the test for null comes before any pattern sees the path.
    return path && (std::any_of(m_ProtectPatterns.begin(), m_ProtectPatterns.end(), matches) || !isBelow(path));
}

bool PathManager::inPath(const char* path, std::string* found) const
{
    if (!path)
        return false;
    std::string reached = path;
    const auto holdsIt = [&](const PathInfo& pair) { return isBelow(reached.c_str(), pair.src()); };
    // Each round tests the path against all sources, then replaces it by its link target. The
    // search ends without success at a path that is not a link, or after kMaxLinkChain links;
    // `found` is then left untouched.
    for (int links = 0; std::none_of(m_Paths.begin(), m_Paths.end(), holdsIt); ++links) {
        if (links == kMaxLinkChain || !follow_link(reached))
            return false;
    }
    if (found)
        *found = reached;
    return true;
}

bool PathManager::isBelow(const char* path, const char* folder) const
{
    if (!path || !folder)
        return false;
    const OptionalText inner = absolute_form(path, m_Sink);
    const OptionalText outer = canonical_path(folder);
    // With the final "/", "/a/src" lies below itself, while "/a/srcs/x" does not lie below
    // "/a/src".
    return inner && outer && starts_with(join_path(*inner, ""), join_path(*outer, ""));
}

OptionalText PathManager::addSeparator(const char* path)
{
    return path ? join_path(path, "") : OptionalText();
}

} // namespace Tavik
