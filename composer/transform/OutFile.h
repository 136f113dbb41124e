#pragma once

#include "foundation/Array.h"
#include "foundation/CNoCopyObject.h"
#include "foundation/FileName.h"
#include "foundation/Map.h"
#include "foundation/Str.h"
#include "scanner/Filename.h"

#include <memory>
#include <vector>

class FileStatistics;
class TokenIterator;
namespace Tavik {
class Token;
}

/// One generated file. It collects its text and hands it to the output folder when it is closed, so a file that
/// nothing was written to is not made, and one that comes out as before keeps its time.
///
/// Tokens are written with a line directive wherever the text stops following the lines of its source, so that a
/// compiler reports errors against the layers.
class OutFile : CNoCopyObject {
public:
    /// `origin` says what the file is made from, for the error when two things claim one path.
    OutFile(const char* path, Str origin);
    const Str& GetOrigin() const { return m_Origin; }
    ~OutFile() { Close(); }

    /// The text so far, to append to. Opens the file.
    Str& GetStream();
    bool IsOpen() const { return m_bOpen; }
    void SaveString(const Str& text) { GetStream() << text.View(); }
    /// Writes a range, which a null `last` takes to the end of the list, beginning on a line of its own. It starts
    /// behind the first token spelt `afterText` and ends with the first one spelt `stopText`, where these are given.
    void SaveTokens(Tavik::Token* first, Tavik::Token* last, const char* afterText = nullptr,
                    const char* stopText = nullptr);
    void Close();

    /// After Close: whether the file differs from the one it replaced.
    bool HasDataChanged() const { return m_bChanged; }

    const FileName& GetFileName() const { return m_FileName; }
    const Str& GetPath() const { return m_FileName.GetPath(); }
    const Str& GetNameSpace() const { return m_NameSpace; }
    void SetNameSpaceOpen(bool open) { m_bNameSpaceOpen = open; }
    int GetLocWritten() const { return m_LocWritten; }

private:
    /// How far a range has been written, as the compiler that reads the file will see it.
    struct Position {
        Tavik::Filename file;
        int line = 0;
        const Tavik::Token* previous = nullptr;
        bool inDirective = false;

        bool AllowsDirectiveBefore(const Tavik::Token& token) const;
        void Advance(const Tavik::Token& token, int lineBreaks);
    };

    void OpenFile();
    void BeginLine();
    void WriteLineDirective(const Tavik::Token& token, int lineBreaks);
    void SaveToken(Tavik::Token& token, TokenIterator& rest);
    bool IsPlainKind(const Tavik::Token& token) const;
    /// Writes the plain tokens that follow, in the line and place of the token written last.
    void SavePlainTokens(TokenIterator& rest, FileStatistics& statistics);
    /// These give whether they wrote the token as it is, rather than with what follows it.
    bool SaveCodeToken(Tavik::Token& token, TokenIterator& rest);
    bool SaveOtherToken(Tavik::Token& token, TokenIterator& rest, int lineBreaks);
    void HandleIncludeAndFwd(const Tavik::Token& directive, TokenIterator& rest);
    void CommentOutLayerDecl(const Tavik::Token& keyword, TokenIterator& rest);

    FileName m_FileName;
    Str m_Origin;
    Str m_NameSpace;
    Str m_Text;
    Position m_Position;
    int m_BraceDepth = 0;
    /// The end of the `#if 0` branch being written, where no `super` is translated and none is reported.
    const Tavik::Token* m_pDeadUntil = nullptr;
    int m_LocWritten = 0;
    bool m_bJava;
    bool m_bNoLine;
    bool m_bOpen = false;
    bool m_bChanged = false;
    bool m_bNameSpaceOpen = false;
};

/// The one OutFile of each path, for files that several writers contribute to.
class OutFileList {
public:
    /// Made on the first request. A writer of another origin gets a file of its own, whose saving then reports the
    /// clash with both origins.
    OutFile* GetFileObject(const char* path, const Str& origin);
    /// Null when the path was never asked for.
    OutFile* GetOpenFile(const char* path) const { return m_FilesByPath.Get(KeyOf(path)); }
    /// Closes and forgets all files.
    void CloseAll();

private:
    static Str KeyOf(const char* path) { return Str(path).Replace('\\', '/'); }

    MapStringTo<OutFile*> m_FilesByPath;
    std::vector<std::unique_ptr<OutFile>> m_Files;
};
