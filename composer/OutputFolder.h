#pragma once

#include "foundation/CNoCopyObject.h"
#include "foundation/Str.h"

#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

enum class WriteResult { Unchanged, Changed, Failed };

/// The folder that the product is written to, and the one place where files are written or deleted in it.
///
/// A full rebuild empties it, so it is accepted only when it holds none of the build's inputs and nothing that
/// another program put there. The first change to it removes the record of the last good run: a run that fails or is
/// killed halfway leaves no record that vouches for its files.
class OutputFolder : CNoCopyObject {
public:
    OutputFolder() = default;
    ~OutputFolder();

    /// The folder of the running build.
    static OutputFolder* GetInstance();

    /// Settles the absolute path, without making the folder.
    void Choose(const Str& path);
    /// Refuses the folder when the input is the folder or lies below it. `kind` says what the input is.
    void CheckInput(const char* kind, const Str& path);
    /// Refuses the folder when it is the place of a link that a link file asks for, or the folder of the derivative
    /// layer that the link leads to, or lies below either, whether or not the product holds the derivative.
    void CheckLinkPlace(const Str& folder, const Str& name, const Str& target);
    /// Refuses a folder of the user's choice that holds files but no log of an earlier run.
    void CheckContent();
    /// The first reason was reported as an error.
    bool IsRefused() const { return m_bRefused; }
    /// Makes the folder, waits for another run that writes into it, and opens the message log. False, with an error,
    /// when it cannot be made or entered.
    bool Open();
    /// For a run that ends before it can open the folder: where a log of an earlier run lies, this run's messages
    /// take its place, so that it does not stand for this run.
    void RenewEarlierLog();
    bool HoldsEarlierLog() const;

    const Str& GetPath() const { return m_Path; }
    Str GetRecordPath() const;

    /// Gives a file its content, making missing folders. A file that has this content already keeps its time.
    /// `origin` says what the file is made from, for the error when two things claim one path. Failures are reported.
    WriteResult Write(const Str& path, std::string_view content, const Str& origin);
    /// Writes the record, which is not one of the product's files.
    void WriteRecord(std::string_view content);
    /// Gives a file the present time; a missing file stays missing.
    void Touch(const Str& path);
    /// The files of this run so far, changed or not, in the order of their Write.
    const std::vector<Str>& GetWrittenFiles() const { return m_WrittenFiles; }
    bool WasWritten(const Str& path) const { return m_Origins.count(path) != 0; }
    /// Whether this run wrote the file or gave it the present time, whatever form the path takes.
    bool WasWrittenOrTouched(const Str& path) const;
    /// Whether a file may stand at the path. False only where it surely does not: in a folder that this run made,
    /// which holds nothing but what the run wrote, a path that the run has not written yet.
    bool MayHold(const Str& path) const;
    /// Whether this run gave a C or C++ header another content.
    bool HasChangedHeader() const { return m_bChangedHeader; }
    static bool IsHeader(const Str& path);

    /// Deletes every file but the log and those written in this run. Folders stay, and no link is followed.
    void DeleteOldFiles();
    /// The same for the given files only; one that cannot be deleted is an error.
    void DeleteOldFiles(const std::unordered_set<Str>& paths);

private:
    Str GetLogPath() const;
    void Refuse(const Str& reason);
    void TakeTurn();
    /// `mayExist` false spares asking for an entry that MayHold rules out; only a folder that the run made can stand
    /// there then.
    WriteResult Store(const Str& path, std::string_view content, bool mayExist = true);
    void BeginChange();
    /// Whether the path is, or lies below, an entry that stands where a folder or file of this run goes.
    bool StandsInTheWay(const Str& path) const;
    /// `onUnlisted` is told of each folder that cannot be listed, while errno says why.
    std::vector<Str> GetOldFiles(const std::function<void(const Str&)>& onUnlisted = {}) const;

    Str m_Path;
    int m_LockFd = -1;
    Str m_LockedPath;
    bool m_bRefused = false;
    bool m_bMadeByThisRun = false;
    bool m_bChanged = false;
    bool m_bChangedHeader = false;
    std::vector<Str> m_WrittenFiles;
    std::unordered_map<Str, Str> m_Origins;
    std::unordered_set<Str> m_Touched;
    /// Kept with all they hold, so that every run fails alike until the user moves them away.
    std::vector<Str> m_InTheWay;
};
