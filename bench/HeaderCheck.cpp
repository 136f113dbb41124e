// Runs the scanner, the parser and the program on many headers, such as those of the system, and prints a line for
// each header that tells how it went. scripts/headers runs it on every header below /usr/include.
//
//   header_check scan FILE...
//       "differs FILE" where the texts of the tokens, joined, are not the file's bytes less a leading byte-order mark
//       and line continuations, and "reports FILE: message" where the scanner reported something.
//   header_check parse FILE...
//       "parsed FILE" or "refused FILE: reasons", for a parse as the program does it, in a process of its own.
//   header_check compose VESK FILE...
//       Composes each header as a product of one layer, named after its first class: "composed FILE",
//       "refused FILE: reasons", "missing FILE: tokens" where a significant token of the header is in no file written,
//       or "skipped FILE" for a header without a class.
//
// A parse or a composition may also end in "hang", "crashed" or "sanitizer", whose report goes to standard error.

#include "parser/project/Module.h"
#include "parser/project/ParseProject.h"
#include "scanner/CScanner.h"
#include "scanner/ErrorStream.h"
#include "scanner/FileUnit.h"
#include "scanner/Source.h"
#include "tests/scanner/ScanSupport.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Tavik::Token;

namespace {

constexpr unsigned kTimeLimitSeconds = 60;
constexpr int kMissingShown = 8;
constexpr const char* kLayer = "Base";
// What the program writes beside the composed files to keep track of its builds.
const std::set<std::string> kBookkeeping = {".vesk.record", "vesk.log.xml"};

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

/// Prints a line with a single write, so that the lines of drivers that share an output file do not mix.
void PrintLine(std::string line)
{
    line += '\n';
    for (std::size_t done = 0; done < line.size();) {
        const ssize_t written = write(STDOUT_FILENO, line.data() + done, line.size() - done);
        if (written <= 0)
            return;
        done += static_cast<std::size_t>(written);
    }
}

/// Scans a file as the parser does, with the words of aspects.
struct ScannedFile {
    explicit ScannedFile(const std::string& path)
    {
        Tavik::CScanner scanner(errors);
        scanner.switches().aspectKeywords = true;
        Tavik::FileSource source(path.c_str(), &errors);
        unit.name(path.c_str());
        scanner.fill_unit(source, unit);
    }

    std::ostringstream reports;
    Tavik::ErrorStream errors{reports};
    Tavik::FileUnit unit;
};

int Scan(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        const ScannedFile scanned(path);
        std::string joined;
        for (const Token& token : scanned.unit)
            joined += token.view();
        std::string bytes = ReadFile(path);
        if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
            bytes.erase(0, 3);
        if (WithoutContinuations(joined) != WithoutContinuations(bytes))
            PrintLine("differs " + path);
        if (const std::string reports = scanned.reports.str(); !reports.empty())
            PrintLine("reports " + path + ": " + FirstLine(reports));
    }
    return 0;
}

/// How a child process ended, and what it printed on both streams.
struct Outcome {
    int status;
    std::string output;

    bool Sanitized() const
    {
        for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", ": runtime error: "})
            if (output.find(mark) != std::string::npos)
                return true;
        return false;
    }

    /// The line for a process that did not simply exit, empty otherwise. A sanitizer's report goes on to the error
    /// stream.
    std::string Failure(const std::string& path) const
    {
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
            return "hang " + path;
        if (Sanitized()) {
            std::fprintf(stderr, "%s:\n%s\n", path.c_str(), output.c_str());
            return "sanitizer " + path;
        }
        if (WIFSIGNALED(status))
            return "crashed " + path + ": signal " + std::to_string(WTERMSIG(status));
        return {};
    }
};

/// Runs `body` in a child process with its output caught and a time limit, which the signal SIGALRM ends.
/// The limit holds for a program that the child executes, too.
Outcome RunChild(const std::function<int()>& body)
{
    std::FILE* output = std::tmpfile();
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(fileno(output), STDOUT_FILENO);
        dup2(fileno(output), STDERR_FILENO);
        alarm(kTimeLimitSeconds);
        std::exit(body());
    }
    Outcome outcome{-1, {}};
    waitpid(child, &outcome.status, 0);
    std::rewind(output);
    char buffer[4096];
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, output))
        outcome.output.append(buffer, count);
    std::fclose(output);
    return outcome;
}

/// The distinct reasons in the messages of a refusal, without the places: "a.h(3): missing semicolon" gives
/// "missing semicolon", and "a.h : error: failed to parse file" gives "failed to parse file".
std::string Reasons(const std::string& output)
{
    static const std::regex kReason(R"(\(\d+\): (.+)|error: (.+))");
    std::vector<std::string> reasons;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, kReason))
            continue;
        const std::string reason = match[1].matched ? match[1] : match[2];
        if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end())
            reasons.push_back(reason);
    }
    std::string joined;
    for (const std::string& reason : reasons)
        joined += (joined.empty() ? "" : "; ") + reason;
    return joined.empty() ? "no message" : joined;
}

int ParseOne(const std::string& path)
{
    ParseProject project;
    project.GetScanner().switches().aspectKeywords = true;
    return project.AddFile(path.c_str())->Parse(false) ? 0 : 1;
}

int Parse(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        const Outcome outcome = RunChild([&] { return ParseOne(path); });
        std::string line = outcome.Failure(path);
        if (line.empty() && WEXITSTATUS(outcome.status) == 0)
            line = "parsed " + path;
        else if (line.empty())
            line = "refused " + path + ": " + (fs::file_size(path) == 0 ? "empty file" : Reasons(outcome.output));
        PrintLine(line);
    }
    return 0;
}

// White space on a directive line has the language of the directive.
bool IsWhiteSpace(const Token& token)
{
    return token.type() == Tavik::TOK_WHITESPACE;
}

bool IsSignificant(const Token& token)
{
    return !IsWhiteSpace(token) && !token.is_comment();
}

const Token* NextSignificant(const Token* token)
{
    do
        token = token->next();
    while (token && !IsSignificant(*token));
    return token;
}

const Token* PreviousSignificant(const Token* token)
{
    do
        token = token->prev();
    while (token && !IsSignificant(*token));
    return token;
}

bool Is(const Token* token, Tavik::CTokens kind)
{
    return token && token->is(kind);
}

/// The name in the first "class Name {" or "struct Name :" of the tokens, where "enum class" does not count;
/// empty when there is none.
std::string FirstClass(const Tavik::Unit& unit)
{
    for (const Token& token : unit) {
        if ((!token.is(Tavik::TOK_CLASS) && !token.is(Tavik::TOK_STRUCT)) ||
            Is(PreviousSignificant(&token), Tavik::TOK_ENUM))
            continue;
        const Token* name = NextSignificant(&token);
        const Token* after = name ? NextSignificant(name) : nullptr;
        if (name && name->is_identifier() && (Is(after, Tavik::TOK_OPEN_CURLY) || Is(after, Tavik::TOK_COLON)))
            return std::string(name->view());
    }
    return {};
}

/// Whether the word `inline` starts a definition of a member of the class outside its body, such as
/// "inline void Name::f()" or "inline Name<T>::operator bool()". The composer moves those into the source file and
/// drops the word there, as no caller would see an inline function.
bool StartsMemberDefinition(const Token& word, const std::string& className)
{
    std::vector<const Token*> head;
    const Token* token = NextSignificant(&word);
    for (; token && !token->is(Tavik::TOK_OPEN_ROUND); token = NextSignificant(token)) {
        if (token->is(Tavik::TOK_SEMI_COLON) || token->is(Tavik::TOK_OPEN_CURLY))
            return false;
        head.push_back(token);
    }
    auto name = std::find_if(head.begin(), head.end(), [](const Token* part) { return part->is(Tavik::TOK_OPERATOR); });
    if (name == head.end() && !head.empty() && --name != head.begin() && Is(*(name - 1), Tavik::TOK_TILDE))
        --name;
    if (!token || name - head.begin() < 2 || !Is(*(name - 1), Tavik::TOK_COLON_COLON))
        return false;
    const auto isClass = [&](const Token* part) { return part->view() == className; };
    return isClass(*(name - 2)) || (Is(*(name - 2), Tavik::TOK_GREATER) && std::any_of(head.begin(), name, isClass));
}

/// How often each significant token occurs. The lines that a "#line" directive takes do not count.
void CountTokens(const Tavik::Unit& unit, std::map<std::string, int>& counts)
{
    bool onLineDirective = false;
    for (const Token& token : unit) {
        if (token.is_directive() && token.type() == Tavik::TOK_DIR_LINE)
            onLineDirective = true;
        else if (IsWhiteSpace(token) && token.view().find('\n') != std::string_view::npos)
            onLineDirective = false;
        if (!onLineDirective && IsSignificant(token))
            ++counts[std::string(token.view())];
    }
}

std::string OneLine(const std::string& text)
{
    std::string line;
    for (const char c : text)
        line += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    return line;
}

/// The tokens of the input that the composed files lack, as a line; empty when none is lacking.
std::string MissingTokens(const Tavik::Unit& input, const std::string& className, const fs::path& out)
{
    std::map<std::string, int> counts;
    CountTokens(input, counts);
    for (const Token& token : input)
        if (token.is(Tavik::TOK_INLINE) && StartsMemberDefinition(token, className))
            --counts[std::string(token.view())];
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file() || kBookkeeping.count(entry.path().filename()))
            continue;
        const ScannedFile composed(entry.path());
        std::map<std::string, int> found;
        CountTokens(composed.unit, found);
        for (const auto& [text, count] : found)
            counts[text] -= count;
    }
    int missing = 0;
    int kinds = 0;
    std::string shown;
    for (const auto& [text, count] : counts) {
        if (count <= 0)
            continue;
        missing += count;
        if (++kinds <= kMissingShown)
            shown += " " + std::to_string(count) + "x'" + OneLine(text) + "'";
    }
    return missing == 0 ? "" : std::to_string(missing) + " tokens:" + shown;
}

/// A product of one layer in a temporary folder, which goes with it.
class Product {
public:
    Product(const std::string& name, const std::string& header)
    {
        std::string pattern = fs::temp_directory_path() / "header-check-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make " + pattern);
        m_Folder = pattern;
        fs::create_directory(m_Folder / kLayer);
        fs::copy_file(header, m_Folder / kLayer / (name + ".h"));
        m_Equation = name + ".equation";
        WriteFile(m_Folder / m_Equation, std::string(kLayer) + "\n");
    }

    ~Product() { fs::remove_all(m_Folder); }

    Outcome Compose(const std::string& vesk) const
    {
        return RunChild([&] {
            if (chdir(m_Folder.c_str()) != 0)
                return 2;
            const std::string equation = m_Equation;
            execl(vesk.c_str(), "vesk", "-o=out", equation.c_str(), nullptr);
            std::perror(vesk.c_str());
            return 2;
        });
    }

    fs::path Out() const { return m_Folder / "out"; }

private:
    fs::path m_Folder;
    std::string m_Equation;
};

int Compose(const std::string& vesk, const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        const ScannedFile input(path);
        const std::string name = FirstClass(input.unit);
        if (name.empty()) {
            PrintLine("skipped " + path);
            continue;
        }
        const Product product(name, path);
        const Outcome outcome = product.Compose(vesk);
        std::string line = outcome.Failure(path);
        const bool written = WEXITSTATUS(outcome.status) == 0 || fs::exists(product.Out() / (name + ".h"));
        if (line.empty() && written) {
            if (const std::string missing = MissingTokens(input.unit, name, product.Out()); !missing.empty())
                line.append("missing ").append(path).append(": ").append(missing);
        }
        if (line.empty() && WEXITSTATUS(outcome.status) == 0)
            line = "composed " + path;
        else if (line.empty())
            line = "refused " + path + ": " + Reasons(outcome.output);
        PrintLine(line);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "scan")
            return Scan({argv + 2, argv + argc});
        if (mode == "parse")
            return Parse({argv + 2, argv + argc});
        if (mode == "compose" && argc > 2)
            return Compose(argv[2], {argv + 3, argv + argc});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: %s scan|parse FILE... | compose VESK FILE...\n", argv[0]);
    return 2;
}
