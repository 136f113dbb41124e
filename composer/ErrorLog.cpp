#include "composer/ErrorLog.h"

#include "foundation/ShownText.h"
#include "foundation/System.h"
#include "foundation/XmlString.h"
#include "scanner/Token.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* kLogOnlyType = "info_ext";

const char* FileOf(const Tavik::Token& token)
{
    return token.location().filename().name();
}

Str Attribute(const char* name, const Str& value)
{
    return Str(name) << "=\"" << XmlString::EncodeText(value) << "\" ";
}

} // namespace

ErrorLog ErrorLog::m_ErrorLogInst;

void ErrorLog::OnUserInfo(const char* message, const char* file, int line)
{
    PrintMsg("info", message, file, line);
}

void ErrorLog::OnInfo(const char* message, const char* file, int line)
{
    PrintMsg(kLogOnlyType, message, file, line);
}

void ErrorLog::OnWarning(const char* message, const char* file, int line)
{
    PrintMsg("warning", message, file, line);
}

void ErrorLog::OnWarning(const char* message, const Tavik::Token& token)
{
    OnWarning(message, FileOf(token), token.location().line());
}

void ErrorLog::OnError(const char* message, const char* file, int line)
{
    PrintMsg("error", message, file, line);
}

void ErrorLog::OnError(const char* message, const Tavik::Token& token)
{
    OnError(message, FileOf(token), token.location().line());
}

void ErrorLog::Fail(const char* message, const char* file, int line)
{
    m_ErrorLogInst.m_bFailed = true;
    OnError(message, file, line);
}

void ErrorLog::Fail(const char* message, const Tavik::Token& token)
{
    Fail(message, FileOf(token), token.location().line());
}

void ErrorLog::PrintMsg(const char* type, const char* message, const char* file, int line)
{
    const Str typeName = type ? type : "info";
    WriteLogMsg(typeName, message, file, line);
    if (typeName == kLogOnlyType)
        return;

    Str text = file ? ShownText(file) : Str("vesk");
    if (line != 0)
        text << '(' << line << ')';
    System::out.print(text << " : " << typeName << ": " << ShownText(message) << '\n');
}

void ErrorLog::InitLogFile(const char* path, const char* newPath)
{
    ErrorLog& log = m_ErrorLogInst;
    if (log.m_LogFile >= 0)
        return;
    const Str heldEntries = std::exchange(log.m_HeldEntries, std::nullopt).value_or("");
    unlink(newPath); // left by a run that ended early
    log.m_LogFile = open(newPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    log.m_LogPath = path;
    if (log.m_LogFile < 0) {
        Fail("could not open file (" + Str(std::strerror(errno)) + ")", path);
        return;
    }
    WriteLog(Str(kLogHead) + heldEntries);
    if (log.m_LogFile >= 0 && rename(newPath, path) != 0)
        LoseLogFile();
    if (log.m_LogFile < 0)
        unlink(newPath);
}

void ErrorLog::HoldEntries()
{
    if (!m_ErrorLogInst.m_HeldEntries)
        m_ErrorLogInst.m_HeldEntries.emplace();
}

void ErrorLog::WriteLogMsg(const char* type, const char* message, const char* file, int line)
{
    Str attributes = Attribute("type", type ? type : "info") << Attribute("file", file);
    if (file)
        attributes << Attribute("line", Str() << line);

    XmlString entry;
    entry.Add("MSG", attributes, XmlString::EncodeText(message));
    WriteLog(entry << '\n');
}

void ErrorLog::WriteLog(const Str& text)
{
    ErrorLog& log = m_ErrorLogInst;
    if (log.m_LogFile < 0) {
        if (log.m_HeldEntries)
            *log.m_HeldEntries << text;
        return;
    }
    for (std::string_view rest = text.View(); !rest.empty();) {
        const ssize_t count = write(log.m_LogFile, rest.data(), rest.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            LoseLogFile();
            return;
        }
        rest.remove_prefix(count);
    }
}

/// A log cut short would not say what the run met, so the run fails; the console still has every message.
void ErrorLog::LoseLogFile()
{
    const Str cause = std::strerror(errno ? errno : ENOSPC);
    close(std::exchange(m_ErrorLogInst.m_LogFile, -1));
    Fail("could not write to file (" + cause + ")", m_ErrorLogInst.m_LogPath);
}

void ErrorLog::CloseLogFile()
{
    if (m_ErrorLogInst.m_LogFile < 0)
        return;
    WriteLog("</log>\n");
    if (m_ErrorLogInst.m_LogFile >= 0 && close(std::exchange(m_ErrorLogInst.m_LogFile, -1)) != 0)
        Fail("could not write to file (" + Str(std::strerror(errno)) + ")", m_ErrorLogInst.m_LogPath);
}

void ErrorLog::Reset()
{
    CloseLogFile();
    m_ErrorLogInst.m_HeldEntries.reset();
    m_ErrorLogInst.m_bFailed = false;
}
