#include "composer/transform/OutFile.h"

#include "composer/Config.h"
#include "composer/ErrorLog.h"
#include "composer/FileStatistics.h"
#include "composer/OutputFolder.h"
#include "composer/transform/CodeEdits.h"
#include "composer/transform/CodeText.h"
#include "composer/transform/CppFile.h"
#include "foundation/MoveBytes.h"
#include "parser/tree/TokenIterator.h"

using namespace Tavik;

namespace {

/// The ";" of `layer a.b;`, or null when the word is something else.
const Token* FindEndOfLayerDecl(const Token& keyword)
{
    const Token* token = &keyword;
    do {
        const Token* name = NextSignificant(token);
        if (!IsWord(name))
            return nullptr;
        token = NextSignificant(name);
    } while (IsKind(token, TOK_DOT));
    return IsKind(token, TOK_SEMI_COLON) ? token : nullptr;
}

/// A `super::f` that no refinement translated, as in a declaration or the value of a field, would reach the compiler.
/// One that stands for the base class of a lowest layer holds that class's name by now. Java takes one as a reference
/// to the superclass's method.
void ReportUntranslatedSuper(Token& super)
{
    const Token* separator = NextSignificant(&super);
    if (!IsKind(separator, TOK_COLON_COLON))
        return;
    Token* name = NextSignificant(separator);
    const TokenRange written = ReadFuncName(name);
    ErrorLog::Fail(Str("super::") +
                       (written ? CodeOf(written)
                        : name  ? Str(name->view())
                                : Str()) +
                       " stands outside the body of a method that refines it, where super reaches nothing",
                   super);
}

} // namespace

/// A directive takes a line of its own, so it can part neither a comment, nor another directive, nor tokens that touch.
bool OutFile::Position::AllowsDirectiveBefore(const Token& token) const
{
    if (!previous)
        return true;
    if (inDirective || (token.is_comment() && previous->is_comment() && !previous->is(TOK_CLOSE_COMMENT)))
        return false;
    return IsBlank(token) || IsBlank(*previous) || !previous->place();
}

void OutFile::Position::Advance(const Token& token, int lineBreaks)
{
    line += lineBreaks;
    previous = &token;
    if (lineBreaks > 0 && token.type() == TOK_WHITESPACE)
        inDirective = false;
    else if (IsDirective(token))
        inDirective = true;
}

OutFile::OutFile(const char* path, Str origin)
    : m_FileName(path), m_Origin(std::move(origin)), m_NameSpace(Config::GetInstance()->GetNameSpace()),
      m_bJava(m_FileName.GetExt().CompareNoCase("java") == 0), m_bNoLine(Config::GetInstance()->m_bNoLine)
{
}

Str& OutFile::GetStream()
{
    if (!m_bOpen)
        OpenFile();
    return m_Text;
}

void OutFile::OpenFile()
{
    ++FileStatistics::m_GlobalStat.m_Files;
    m_bOpen = true;
}

void OutFile::Close()
{
    if (!std::exchange(m_bOpen, false))
        return;
    const Str text = std::move(m_Text);
    m_bChanged = OutputFolder::GetInstance()->Write(GetPath(), text.View(), m_Origin) != WriteResult::Unchanged;
}

void OutFile::SaveTokens(Token* first, Token* last, const char* afterText, const char* stopText)
{
    GetStream();
    FileStatistics statistics(&m_LocWritten);
    m_Position = Position();
    m_pDeadUntil = nullptr;

    TokenIterator rest(first, last);
    if (afterText)
        while (rest && !HasText(rest.Next(), afterText)) {
        }
    while (rest) {
        Token& token = *rest.Next();
        const bool* condition = token.condition();
        if (!token.view().empty() && (!condition || *condition)) {
            statistics.OnToken(token);
            SaveToken(token, rest);
        }
        if (stopText && HasText(&token, stopText))
            break;
        if (!stopText && m_Position.previous)
            SavePlainTokens(rest, statistics);
    }
    // A file may end in a backslash, as in `// see below \`, which would join what follows it to its line.
    if (EndsInBackslash(m_Text.View()))
        m_Text << "\n\n";
}

/// Code and white space take nothing but their text, unless it is a `super` or a Java `layer`, when they end no line.
bool OutFile::IsPlainKind(const Token& token) const
{
    if (!token.is_code())
        return token.is_whitespace();
    const int kind = token.type();
    return kind != TOK_SUPER && !(m_bJava && kind == TOK_LAYER);
}

/// Most of a line is written here, without the general path's checks for each token: the plain tokens that are always
/// written and need no line directive. Within the run the position keeps its line and file, so a place once found equal
/// to them stays equal.
void OutFile::SavePlainTokens(TokenIterator& rest, FileStatistics& statistics)
{
    // The loop changes local copies only: a store to the walk or the depth could otherwise be taken to change what it
    // reads, which would then be read anew.
    TokenIterator walk = rest;
    const LocationInfo* checkedPlace = nullptr;
    const Token* first = walk.Peek();
    const Token* written = nullptr;
    size_t size = 0;
    int braceDepth = m_BraceDepth;
    bool hasCode = false;
    while (const Token* token = walk.Peek()) {
        if (token->get_line_breaks() != 0 || !IsPlainKind(*token) || token->condition())
            break;
        const size_t length = token->view().size();
        if (length == 0)
            break;
        const LocationInfo* place = token->place();
        if (place != checkedPlace && place && !m_bNoLine) {
            if (place->line() != m_Position.line || !(place->filename() == m_Position.file))
                break;
            checkedPlace = place;
        }
        walk.Next();
        if (token->is_code()) {
            // A code token is no directive token, so its kind alone tells a brace.
            const int kind = token->type();
            braceDepth += (kind == TOK_OPEN_CURLY) - (kind == TOK_CLOSE_CURLY);
            hasCode = true;
        }
        size += length;
        written = token;
    }
    if (!written)
        return;
    rest = walk;
    m_BraceDepth = braceDepth;
    if (hasCode)
        statistics.OnCode();
    m_Position.previous = written;
    // The run takes its room at once, so that no text of it is checked for room.
    char* end = m_Text.Lengthen(size);
    for (const Token* token = first;; token = token->next()) {
        const std::string_view text = token->view();
        MoveBytes(end, text.data(), text.size());
        end += text.size();
        if (token == written)
            break;
    }
}

void OutFile::SaveToken(Token& token, TokenIterator& rest)
{
    const int lineBreaks = token.get_line_breaks();
    WriteLineDirective(token, lineBreaks);
    // Most tokens are code, which holds no directive, no line end and no end of a dead branch.
    const bool isSaved = token.is_code() ? SaveCodeToken(token, rest) : SaveOtherToken(token, rest, lineBreaks);
    if (isSaved)
        m_Position.Advance(token, lineBreaks);
}

bool OutFile::SaveCodeToken(Token& token, TokenIterator& rest)
{
    if (token.type() == TOK_SUPER && !m_pDeadUntil && !m_bJava && token.view() == "super")
        ReportUntranslatedSuper(token);
    m_BraceDepth += token.is(TOK_OPEN_CURLY) - token.is(TOK_CLOSE_CURLY);
    if (m_bJava && m_BraceDepth == 0 && token.is(TOK_LAYER) && FindEndOfLayerDecl(token)) {
        CommentOutLayerDecl(token, rest);
        return false;
    }
    m_Text << token.view();
    return true;
}

bool OutFile::SaveOtherToken(Token& token, TokenIterator& rest, int lineBreaks)
{
    if (token.is_preprocessor()) {
        if (&token == m_pDeadUntil)
            m_pDeadUntil = nullptr;
        else if (!m_pDeadUntil && IsIfZero(token))
            m_pDeadUntil = EndOfBranch(token);
        if (m_bNameSpaceOpen && m_BraceDepth == 0 && token.type() == TOK_PRE_INCLUDE) {
            HandleIncludeAndFwd(token, rest);
            return false;
        }
    }
    const std::string_view text = token.view();
    // Line ends become line feeds. The scanner reads a carriage return on its own as a line feed already, so every
    // one left ends a line with the line feed behind it.
    if ((lineBreaks > 0 || token.is_comment()) && IsBlank(token) && text.find('\r') != std::string_view::npos) {
        for (const char c : text)
            if (c != '\r')
                m_Text << c;
    } else {
        m_Text << text;
    }
    return true;
}

void OutFile::BeginLine()
{
    if (!m_Text.IsEmpty() && !m_Text.EndsWith("\n"))
        m_Text << '\n';
}

void OutFile::WriteLineDirective(const Token& token, int lineBreaks)
{
    const LocationInfo* place = token.place();
    if (!place || m_bNoLine) {
        if (!m_Position.previous && !(lineBreaks > 0 && token.is_whitespace()))
            BeginLine();
        return;
    }
    const int line = place->line() - lineBreaks;
    if ((line == m_Position.line && place->filename() == m_Position.file) || !m_Position.AllowsDirectiveBefore(token))
        return;
    const char* path = place->filename().name();
    m_Text << (m_bJava ? "\n//" : "\n");
    AppendLineDirective(m_Text, line, path ? path : "") << '\n';
    m_Position.file = place->filename();
    m_Position.line = line;
}

/// An included header must not land in the product's namespace.
void OutFile::HandleIncludeAndFwd(const Token& directive, TokenIterator& rest)
{
    CppFile frame(*this);
    frame.CloseNS();
    m_Text << directive.view();
    while (rest) {
        const Token& token = *rest.Next();
        m_Text << token.view();
        if (token.is_lineFeed())
            break;
    }
    BeginLine();
    frame.OpenNS();
    m_Position = Position();
    m_pDeadUntil = nullptr;
}

void OutFile::CommentOutLayerDecl(const Token& keyword, TokenIterator& rest)
{
    const Token* end = FindEndOfLayerDecl(keyword);
    Str declaration = keyword.view();
    for (const Token* token = &keyword; token != end && rest;) {
        token = rest.Next();
        declaration << token->view();
    }
    m_Text << "//" << declaration.Replace('\n', ' ').Replace('\r', ' ');
    m_Position = Position(); // whatever follows on the line gets a new one
}

OutFile* OutFileList::GetFileObject(const char* path, const Str& origin)
{
    OutFile*& file = m_FilesByPath[KeyOf(path)];
    if (file && file->GetOrigin() != origin)
        return m_Files.emplace_back(std::make_unique<OutFile>(path, origin)).get();
    if (!file)
        file = m_Files.emplace_back(std::make_unique<OutFile>(path, origin)).get();
    return file;
}

void OutFileList::CloseAll()
{
    m_FilesByPath.RemoveAll();
    m_Files.clear();
}
