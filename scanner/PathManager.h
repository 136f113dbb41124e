#pragma once

#include "scanner/Array.h"
#include "scanner/ErrorSink.h"
#include "scanner/RegComp.h"
#include "scanner/SysCall.h"

#include <list>
#include <set>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Tavik {

/// A source folder and the destination folder that goes with it. Either may be null.
class PathInfo {
public:
    const char* src() const { return m_Source.c_str(); }
    /// A null path changes nothing.
    void src(const char* path);
    const char* dest() const { return m_Destination.c_str(); }
    void dest(const char* path) { m_Destination = path; }

private:
    OptionalText m_Source;
    OptionalText m_Destination;
};

/// A cursor over those files or folders of a PathManager whose paths match a regular expression.
class PathIterator {
public:
    /// A null pattern matches every path. One that does not compile is reported on standard error.
    explicit PathIterator(const char* pattern = nullptr);

    void pattern(const char* pattern);
    /// The path found last.
    const char* file() const { return m_Current.name(); }

private:
    friend class PathManager;

    const char* advance(const Array<Filename>& entries);

    int m_Position = 0;
    std::unique_ptr<RegComp> m_pFilter;
    Filename m_Current;
};

/// A cursor over the status records that a PathManager kept.
class FileInfoIterator {
public:
    const FileInfo* info() const { return m_pCurrent; }

private:
    friend class PathManager;

    std::size_t m_Position = 0;
    const FileInfo* m_pCurrent = nullptr;
};

/// One option for PathManager::configure, such as "-p" with a folder.
struct ConfigOption {
    std::string name;
    std::vector<std::string> arguments;
};

using Config = std::vector<ConfigOption>;

/// Collects the files and folders below source folders, in the order the file system lists them, and tells whether
/// a path belongs to one. Paths keep the form in which their source folder was given.
class PathManager {
public:
    explicit PathManager(ErrorSink& sink) : m_Sink(sink) {}
    virtual ~PathManager() = default;

    /// Walks the source, unless a source added before covers it.
    virtual void addPath(const char* source, const char* destination = nullptr, bool recursive = true,
                         bool keepStatus = false);
    /// A folder that several links lead to is listed under each name, and walked once.
    void traverse(const char* folder, bool recursive, bool keepStatus);
    void addFile(const Filename& file);
    /// The source must be given as it is stored, with its final "/".
    void setDest(const char* source, const char* destination);
    const Array<PathInfo>& paths() const { return m_Paths; }

    /// Takes sources from "-p", destinations from "-d" and protect patterns from "-w".
    virtual void configure(const Config& config);
    virtual void join(const PathManager& other);

    // These return null at the end, after which the iterator starts over.
    const char* iterate(PathIterator& iterator) const { return iterator.advance(m_Files); }
    const char* iterate_dirs(PathIterator& iterator) const { return iterator.advance(m_Folders); }
    const FileInfo* iterate(FileInfoIterator& iterator) const;
    /// Calls `action` for each file that matches.
    void glob(const char* pattern);

    void protect(const char* pattern);
    /// True for a path that matches a protect pattern or lies below no source.
    bool isProtected(const char* path) const;

    virtual bool isBelow(const char* path) const { return inPath(path); }
    /// Whether the path, or one that its symbolic links lead to, lies below a source; `found` receives which.
    bool inPath(const char* path, std::string* found = nullptr) const;
    /// The folder must exist, the path need not. A folder lies below itself.
    bool isBelow(const char* path, const char* folder) const;

    /// The path with a final "/"; none for null.
    static OptionalText addSeparator(const char* path);

protected:
    virtual void action(PathIterator& /*match*/) {}

private:
    /// The settings of one traversal, and the folders it has entered.
    struct Walk {
        bool recursive;
        bool keepStatus;
        std::set<std::pair<dev_t, ino_t>> entered;

        bool enter(const FileInfo& folder);
    };

    void walk_folder(const std::string& folder, Walk& walk);
    std::vector<std::string> list_folder(const std::string& folder) const;
    bool is_covered(std::string_view source) const;

    ErrorSink& m_Sink;
    Array<PathInfo> m_Paths;
    std::list<RegComp> m_ProtectPatterns;
    Array<Filename> m_Files;
    std::unordered_set<std::string_view> m_FileNames;
    Array<Filename> m_Folders;
    std::vector<std::unique_ptr<FileInfo>> m_Statuses;
};

} // namespace Tavik
