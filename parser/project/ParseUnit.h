#pragma once

#include "foundation/FileName.h"
#include "parser/project/ParseUnitInfo.h"

#include <forward_list>
#include <functional>
#include <memory>

namespace Tavik {
class FileInfo;
class FileUnit;
class Token;
} // namespace Tavik
class CTokenListener;
class ParseProject;
class SimpleTU;

/// One source file of a module, which it scans and parses on request. It owns the tokens and the results.
class ParseUnit {
public:
    explicit ParseUnit(ParseProject& project);
    ~ParseUnit();

    const FileName& GetFile() const { return m_File; }
    bool HasFile() const { return !m_File.GetPath().IsEmpty(); }
    /// Refused when the unit has a file already, unless forced.
    bool SetFile(const FileName& file, bool force) { return m_File.SetFile(file, force); }

    /// The size that the file had when it was last looked at, which spares asking the system for it before it is read.
    void ExpectSize(long bytes) { m_ExpectedSize = bytes; }
    /// Told the status of the file when a scan first opens it, unless a size is expected: the open file is asked for
    /// its status then anyway.
    void OnOpened(std::function<void(const Tavik::FileInfo&)> onOpened) { m_OnOpened = std::move(onOpened); }
    const std::function<void(const Tavik::FileInfo&)>& GetOnOpened() const { return m_OnOpened; }
    void SetTokenListener(CTokenListener* listener) { m_pListener = listener; }
    /// False for a file that cannot be read, is empty or has a fatal error. `verbose` prints the file's name.
    bool Parse(bool verbose);
    /// The result of the last parse; null before the first and after a failed one.
    SimpleTU* GetTU() const { return m_pTU; }
    /// The first token of the last scan, kept when its parse failed too; null when the file could not be scanned or is
    /// empty.
    Tavik::Token* GetScannedTokens() const { return m_pScanned; }
    /// Whether the last scan found no tokens: the file holds no byte, or a byte order mark alone.
    bool IsEmpty() const { return m_bEmpty; }
    /// The system's reason why the last parse could not open the file, such as "Permission denied"; empty when it
    /// could.
    const Str& GetReadFailure() const { return m_ReadFailure; }

    /// Whether the file is newer than a time in seconds, or cannot be examined.
    bool HasChanged(long time) const;
    bool HasChanged() const { return HasChanged(m_RecordedTime); }

    bool SaveInfo(int descriptor) const { return m_Info.SaveToFile(descriptor); }
    bool LoadInfo(int descriptor) { return m_Info.LoadFromFile(descriptor); }
    void PrintDebugInfo() const;

private:
    struct Parsed {
        std::unique_ptr<Tavik::FileUnit> tokens;
        std::unique_ptr<SimpleTU> result;
    };

    std::unique_ptr<Tavik::FileUnit> Scan();

    ParseProject& m_Project;
    FileName m_File;
    CTokenListener* m_pListener = nullptr;
    SimpleTU* m_pTU = nullptr;
    Tavik::Token* m_pScanned = nullptr;
    bool m_bEmpty = false;
    Str m_ReadFailure;
    long m_ExpectedSize = -1;
    std::function<void(const Tavik::FileInfo&)> m_OnOpened;
    std::forward_list<Parsed> m_Parses; // earlier ones too: the parser's database still lists their nodes
    long m_RecordedTime = 0;
    ParseUnitInfo m_Info{m_RecordedTime, m_File};
};
