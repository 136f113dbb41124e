#pragma once

#include "foundation/Str.h"

#include <optional>

namespace Tavik {
class Token;
}

/// The composer's messages. Each is a line on standard output and an entry of the XML log in the output folder.
/// A null file and the line 0 mean that there is none. Of all reports only Fail sets the exit code by itself; the
/// others may come with a step that fails, such as the parse of a file, and a failed step ends the run with 1 too.
class ErrorLog {
public:
    static void OnUserInfo(const char* message, const char* file = nullptr, int line = 0);
    /// Goes to the log only.
    static void OnInfo(const char* message, const char* file = nullptr, int line = 0);
    static void OnWarning(const char* message, const char* file = nullptr, int line = 0);
    static void OnWarning(const char* message, const Tavik::Token& token);
    static void OnError(const char* message, const char* file = nullptr, int line = 0);
    static void OnError(const char* message, const Tavik::Token& token);
    /// A place for a breakpoint; reports nothing.
    static void DebugMsg(const char* /*message*/, const Tavik::Token& /*token*/) {}
    static void PrintMsg(const char* type, const char* message, const char* file, int line);

    /// An error that leaves the product incomplete. The run may go on, but ends with exit code 1 and is not recorded
    /// as a good one, so that the next run meets the error again.
    static void Fail(const char* message, const char* file = nullptr, int line = 0);
    static void Fail(const char* message, const Tavik::Token& token);
    static bool HasFailed() { return m_ErrorLogInst.m_bFailed; }

    /// How every log begins.
    static constexpr std::string_view kLogHead = "<log>\n";

    /// Does nothing while a log is open. A log that cannot be opened or written in full fails the run, as it would
    /// not say what the run met. The log begins at `newPath`, which takes the place of `path` once it
    /// holds the head, so that a run that ends early leaves the old log or a new one, never one cut to nothing.
    static void InitLogFile(const char* path, const char* newPath);
    /// From now until the log is opened, entries are kept for it instead of being dropped.
    static void HoldEntries();
    static void WriteLogMsg(const char* type, const char* message, const char* file, int line);
    static void WriteLog(const Str& text);
    static void CloseLogFile();

    /// Closes the log and forgets a failure.
    static void Reset();

    ~ErrorLog() { CloseLogFile(); }

private:
    static void LoseLogFile();

    static ErrorLog m_ErrorLogInst;

    int m_LogFile = -1;
    Str m_LogPath;
    std::optional<Str> m_HeldEntries;
    bool m_bFailed = false;
};
