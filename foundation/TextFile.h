#pragma once

#include "foundation/Array.h"
#include "foundation/Str.h"

#include <string_view>
#include <utility>

/// The whole content of a file, byte for byte, with its path. No file stays open between calls.
class TextFile {
public:
    TextFile() = default;
    explicit TextFile(Str path) : m_Path(std::move(path)) {}

    const Str& GetPath() const { return m_Path; }
    const Str& GetContent() const { return m_Content; }
    void SetContent(std::string_view content) { m_Content = content; }
    void AddLine(const Str& line) { m_Content << line.View() << '\n'; }
    /// Appends the lines, less their ends: a line feed, a carriage return and a line feed, or a carriage return alone.
    /// What follows the last end is a line too, even when empty. A zero byte ends the text.
    void GetLines(Array<Str>& lines) const;

    /// The content stays as it is when the file cannot be opened.
    bool Load();
    bool Load(const char* path);

    /// True when every byte was written and the file closed.
    bool Save(bool create, bool truncate) const;
    bool Save(const char* text, bool create, bool truncate);
    bool SaveAs(const char* text, const Str& path);

    static bool WriteFileContent(const Str& content, const Str& path);
    /// These leave their result alone when the file cannot be read.
    static bool GetFileContent(const Str& path, Str& content);
    static bool GetFileContent(const Str& path, Array<Str>& lines);
    /// The text less the mark that some editors put in front of UTF-8.
    static std::string_view SkipByteOrderMark(std::string_view text);

private:
    Str m_Content;
    Str m_Path;
};
