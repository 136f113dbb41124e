// What a Layer does with the entries of its folder: sorting them by kind, following links, appending and copying.

#include "composer/Config.h"
#include "composer/ErrorLog.h"
#include "composer/Layer.h"
#include "composer/LayerStack.h"
#include "composer/Paths.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/VudParseProject.h"
#include "composer/transform/CodeText.h"
#include "foundation/Directory.h"
#include "foundation/File.h"
#include "foundation/GenericFileLink.h"
#include "foundation/TextFile.h"
#include "parser/tree/Tokens.h"
#include "scanner/CScanner.h"
#include "scanner/FileUnit.h"
#include "scanner/Paths.h"
#include "scanner/SysCall.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

constexpr const char* kModuleExtensions[] = {"h", "cs", "ah", "java", "jak"};
constexpr const char* kAppendExtensions[] = {"cpp", "cc", "c",    "rc",  "rc2", "rcinc", "g",  "mk",
                                             "hc",  "i",  "html", "htm", "php", "txt",   "hpp"};
constexpr const char* kCopyExtensions[] = {"ico", "lib", "dll", "bmp"};
constexpr const char* kEquationExtensions[] = {"equation"};
constexpr const char* kHeaderExtensions[] = {"h"};
constexpr const char* kPlainHeaderExtensions[] = {"h", "hpp"};
constexpr const char* kLinkFileExtensions[] = {"link"};
constexpr const char* kShortcutExtensions[] = {"lnk"};
constexpr const char* kComposedExtensions[] = {"h", "cpp"};
constexpr const char* kCppExtensions[] = {"cpp", "cc", "c", "h", "hpp"};
constexpr const char* kSourceExtensions[] = {"cpp", "c"};
constexpr const char* kResourceExtensions[] = {"rc", "rc2", "rcinc"};
constexpr const char* kMakeExtensions[] = {"mk"};
/// C and C++ files that a layer neither composes nor appends, so that the product would lack them without a word.
constexpr const char* kIgnoredCppExtensions[] = {"cxx", "cp", "c++", "hh", "hxx", "h++", "inl", "ipp", "tpp", "txx"};

Str WithoutExtension(const Str& path)
{
    return path.Left(path.ReverseFind('.'));
}

/// The name of the derivative's layer that a link in a layer folder stands for.
Str LinkName(const Str& fileName)
{
    const bool hasSuffix = HasExtension(fileName, kLinkFileExtensions) || HasExtension(fileName, kShortcutExtensions);
    return hasSuffix ? WithoutExtension(fileName) : fileName;
}

bool Exists(const Str& path)
{
    return FileStat().stat(path);
}

struct FolderEntries {
    struct File {
        Str path;
        bool isLink = false;
        /// Of the entry itself: for a link, what it leads to is asked when the link is followed.
        bool isRegular = false;

        bool operator<(const File& other) const { return path < other.path; }
    };

    std::vector<File> files;
    std::vector<Str> folders;
    /// Symbolic links that lead nowhere.
    std::vector<Str> brokenLinks;

    /// The first file of its own, no link, that bears the path with one more extension and that `accepts`; empty for
    /// none. The listing is sorted, so those files stand together.
    template <class Accepts>
    Str FindBeside(const Str& stem, Accepts accepts) const
    {
        const Str prefix = stem + ".";
        for (auto file = std::lower_bound(files.begin(), files.end(), File{prefix});
             file != files.end() && file->path.StartsWith(prefix.View()); ++file)
            if (!file->isLink && WithoutExtension(file->path) == stem && accepts(*file))
                return file->path;
        return Str();
    }

    /// The `.cpp` or `.c` of the header's name beside it, in any case, that makes it plain C++; empty for none. Only a
    /// file of its own counts, as the layer appends it: a folder is another layer, and a link to a file is ignored.
    Str FindSourceOf(const Str& header) const
    {
        return FindBeside(WithoutExtension(header),
                          [](const File& file) { return HasExtension(file.path, kSourceExtensions); });
    }

    /// The link file of the link at the path, whatever the case of its extension; empty for none. Only a file of its
    /// own counts: a link of that name is followed as the link it is.
    Str LinkFileOf(const Str& path) const
    {
        return FindBeside(
            path, [](const File& file) { return file.isRegular && HasExtension(file.path, kLinkFileExtensions); });
    }
};

/// Sorted, so that the product does not depend on the order in which the file system lists them. The listing names
/// the kind of most entries, so only links and entries of unknown kind cost a call each.
FolderEntries ListFolder(const Str& folder)
{
    FolderEntries entries;
    const auto close = [](DIR* handle) { Tavik::SysCall::closedir(handle, nullptr); };
    const std::unique_ptr<DIR, decltype(close)> handle(Tavik::SysCall::opendir(folder, nullptr), close);
    if (!handle) {
        ErrorLog::Fail("could not read from folder (" + Str(std::strerror(errno)) + ")", folder);
        return entries;
    }
    while (const dirent* entry = Tavik::SysCall::readdir(handle.get())) {
        const Str path(Tavik::join_path(folder.View(), entry->d_name));
        FileStat status;
        if (entry->d_type == DT_REG || entry->d_type == DT_DIR)
            status.st_mode = entry->d_type == DT_REG ? S_IFREG : S_IFDIR;
        else if (!status.lstat(path))
            continue; // gone since it was listed
        const bool isLink = S_ISLNK(status.st_mode);
        Tavik::FileInfo target;
        if (isLink && !Tavik::SysCall::stat(path, target, nullptr)) {
            entries.brokenLinks.push_back(path);
            continue;
        }
        if (isLink ? target.is_dir() : status.is_dir()) {
            entries.folders.push_back(path);
            continue;
        }
        entries.files.push_back({path, isLink, S_ISREG(status.st_mode)});
    }
    std::sort(entries.files.begin(), entries.files.end());
    std::sort(entries.folders.begin(), entries.folders.end());
    std::sort(entries.brokenLinks.begin(), entries.brokenLinks.end());
    return entries;
}

/// What the file does that only a module may, outside its comments and literals: "refines a class" for `refines class`
/// or `refines struct`, "takes in a mixin" for an entry `mixin Name` of a base list; null for neither. Only a regular
/// file is read, and only one that holds either word is scanned.
const char* FindCompositionIn(const Str& path)
{
    using namespace Tavik;
    Str text;
    if (!ReadRegularFile(path, text) ||
        (text.View().find("refines") == std::string_view::npos && text.View().find("mixin") == std::string_view::npos))
        return nullptr;
    FileUnit tokens;
    if (!VudParseProject::GetInstance()->GetScannerFor(path).fill_unit(text.View(), tokens))
        return nullptr; // appending the file reports it
    for (const Token& token : tokens) {
        const Token* next = NextSignificant(&token);
        if (token.is(TOK_REFINES) && IsKind(next, TOK_CLASS, TOK_STRUCT))
            return "refines a class";
        if (token.is(TOK_MIXIN) && IsKind(PrevSignificant(&token), TOK_COLON, TOK_COMMA) && IsName(next) &&
            IsKind(NextSignificant(next), TOK_COMMA, TOK_OPEN_CURLY))
            return "takes in a mixin";
    }
    return nullptr;
}

/// The lines in front of an appended file that point back at it; none for plain texts.
Str GetAppendHeader(const Str& path)
{
    const char* comment = Config::GetInstance()->m_bNoLine || HasExtension(path, kResourceExtensions) ? "//" : "";
    const bool isMakefile = HasExtension(path, kMakeExtensions);
    if (!isMakefile && !HasExtension(path, kCppExtensions) && !HasExtension(path, kResourceExtensions))
        return {};
    return Str(isMakefile ? "\n# src: " : "\n") + comment + LineDirective(1, path) + "\n";
}

} // namespace

bool Layer::ValidFileExt(const Str& fileName)
{
    return HasExtension(fileName, kModuleExtensions);
}

std::pair<Str, Str> Layer::FindPlainHeader(const Str& name) const
{
    for (const auto& [header, source] : m_PlainHeaders)
        if (WithoutExtension(Str(Tavik::name_part(header.View()))) == name)
            return {header, source};
    return {};
}

void Layer::ReportCompositionInPlainFile(const Str& path) const
{
    const char* composition = HasExtension(path, kCppExtensions) ? FindCompositionIn(path) : nullptr;
    if (!composition)
        return;
    const Str stem = WithoutExtension(Str(Tavik::name_part(path.View())));
    const auto [header, source] = FindPlainHeader(stem);
    if (header == path)
        ErrorLog::Fail("this header " + Str(composition) + ", but it " + DescribePlainHeader(header, source), path);
    else
        ErrorLog::Fail("this file " + Str(composition) +
                           ", but it is plain C++, which is appended and not composed: write the class in " + stem +
                           ".h, so that it is a module",
                       path);
}

Str Layer::DescribePlainHeader(const Str& header, const Str& source)
{
    const Str headerName = File::ExtractFileName(header);
    const Str sourceName = File::ExtractFileName(source);
    return "is plain C++, which is appended and not composed, as " + sourceName + " stands beside it: move what " +
           sourceName + " defines behind the class in " + headerName + " and remove " + sourceName +
           ", so that the header is a module";
}

bool Layer::IsCopyFile(const Str& path)
{
    return HasExtension(path, kCopyExtensions);
}

namespace {

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// The word in front of the `::` at `colons`, behind the arguments of a template: `Box` in `Box<T>::Get`.
std::string_view Qualifier(std::string_view text, size_t colons)
{
    size_t end = colons;
    const auto skipBlanks = [&] {
        while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1])))
            --end;
    };
    skipBlanks();
    if (end > 0 && text[end - 1] == '>') {
        for (int depth = 0; end > 0;) {
            --end;
            depth += text[end] == '>' ? 1 : text[end] == '<' ? -1 : 0;
            if (depth == 0)
                break;
        }
        skipBlanks();
    }
    size_t start = end;
    while (start > 0 && IsWordChar(text[start - 1]))
        --start;
    return text.substr(start, end - start);
}

/// Whether the text behind a member's name goes on as its definition does: the parameters, then specifiers, a
/// trailing return type or initialisers, and a body. Whatever else stands there, a call say, makes it no definition.
bool OpensDefinition(std::string_view text, size_t end)
{
    size_t at = text.find_first_not_of(" \t\r\n", end);
    if (at == std::string_view::npos || text[at] != '(')
        return false;
    for (int depth = 0; at < text.size(); ++at) {
        depth += text[at] == '(' ? 1 : text[at] == ')' ? -1 : 0;
        if (depth == 0)
            break;
    }
    for (++at; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '{' || (c == ':' && text.compare(at, 2, "::") != 0))
            return true;
        if (c == ':' || c == '-')
            ++at;
        else if (!IsWordChar(c) && std::string_view(" \t\r\n&*<>,").find(c) == std::string_view::npos)
            return false;
    }
    return false;
}

} // namespace

Str Layer::FindSourceNaming(std::string_view word, std::string_view className) const
{
    const bool tilde = !word.empty() && word[0] == '~';
    const std::string_view name = tilde ? word.substr(1) : word;
    for (const Str& path : m_AppendFiles) {
        Str content;
        if (!HasExtension(path, kCppExtensions) || HasExtension(path, kHeaderExtensions) ||
            !ReadRegularFile(path, content))
            continue;
        const std::string_view text = content.View();
        for (size_t colons = text.find("::"); colons != std::string_view::npos; colons = text.find("::", colons + 2)) {
            size_t start = std::min(text.find_first_not_of(" \t\r\n", colons + 2), text.size());
            // `X:: ~X` names the destructor as `X::~X` does.
            if (tilde && (start == text.size() || text[start] != '~'))
                continue;
            if (tilde)
                start = std::min(text.find_first_not_of(" \t\r\n", start + 1), text.size());
            const size_t end = start + name.size();
            if (text.compare(start, name.size(), name) != 0 || (end < text.size() && IsWordChar(text[end])))
                continue;
            if (className.empty() || (Qualifier(text, colons) == className && OpensDefinition(text, end)))
                return path;
        }
    }
    return Str();
}

bool Layer::LoadModules()
{
    if (!Directory::exists(m_Dir))
        return false;
    const FolderEntries entries = ListFolder(m_Dir);
    for (const Str& path : entries.brokenLinks)
        if (entries.LinkFileOf(path).IsEmpty()) // the link file beside one decides
            WarnUnresolvedLink(path, ReadSymbolicLink(path));
    // Files and folders in one order by name, so that of two links that lead to one folder, the first by name makes
    // its derivative whatever form each link takes, and in every run.
    auto folder = entries.folders.begin();
    const auto processFoldersUpTo = [&](const Str* path) {
        for (; folder != entries.folders.end() && (!path || *folder < *path); ++folder)
            if (entries.LinkFileOf(*folder).IsEmpty()) // the link file beside it decides
                ProcessSymbolicLink(*folder);
    };
    for (const FolderEntries::File& file : entries.files) {
        const Str& path = file.path;
        processFoldersUpTo(&path);
        // The listing puts a link to a folder among the folders, so this one leads to a file or a device: it is no
        // folder link, and gets no link file either. Whatever its name, the user put it there for the layer, so it is
        // not passed over unnoticed.
        if (file.isLink) {
            ErrorLog::OnWarning("ignoring a symbolic link to a file", path);
            continue;
        }
        const Str source = HasExtension(path, kHeaderExtensions) ? entries.FindSourceOf(path) : Str();
        if (!source.IsEmpty())
            m_PlainHeaders.emplace_back(path, source);
        AddFile(path, !source.IsEmpty() || HasExtension(path, kAppendExtensions), file.isRegular);
    }
    processFoldersUpTo(nullptr);
    return true;
}

void Layer::AddFile(const Str& path, bool isAppendFile, bool isRegularFile)
{
    if (HasExtension(path, kShortcutExtensions))
        ErrorLog::OnWarning("cannot resolve link", path);
    else if (HasExtension(path, kLinkFileExtensions))
        ProcessLinkFile(path);
    else if (isAppendFile) {
        m_AppendFiles.Add(path);
        ReportCompositionInPlainFile(path);
    } else if (ValidFileExt(path) && !isRegularFile)
        ErrorLog::Fail("could not read from file", path);
    else if (ValidFileExt(path))
        m_ModuleFiles.Add(path);
    else if (IsCopyFile(path))
        m_CopyFiles.Add(path);
    else if (HasExtension(path, kEquationExtensions))
        m_EquationFiles.Add(path);
    else if (HasExtension(path, kIgnoredCppExtensions))
        ErrorLog::OnWarning("ignoring a C or C++ file of an extension that vesk neither composes nor appends, so the "
                            "product lacks it: name a header .hpp and a source file .cpp to have it appended",
                            path);
}

/// False when the entry is no symbolic link.
bool Layer::ProcessSymbolicLink(const Str& path)
{
    const Str target = ReadSymbolicLink(path);
    if (!target.IsEmpty())
        ProcessLink(m_Dir, Str(Tavik::name_part(path.View())), target);
    return !target.IsEmpty();
}

void Layer::ProcessLinkFile(const Str& path)
{
    // Only a file is read: a pipe of that name would wait for a writer.
    const bool isFile = IsRegularFile(path);
    const Str target = isFile ? GenericFileLink::ReadOwnLink(path) : Str();
    const Str word = isFile ? GenericFileLink::ReadWord(path) : Str();
    const Str twin = WithoutExtension(path);
    const bool twinIsLink = !ReadSymbolicLink(twin).IsEmpty();
    const bool twinWorks = twinIsLink && Exists(twin);

    if (!target.IsEmpty()) {
        if (twinIsLink && Directory::MakeAbsPath(twin) != target) // a stale one too, that leads nowhere
            ErrorLog::OnWarning("ignoring a symbolic link that leads elsewhere than its link file", twin);
        if (GenericFileLink::HoldsSeveralWords(path))
            ErrorLog::OnWarning("ignoring all but the first word of the link file: it holds one word, the target "
                                "folder's path",
                                path);
        ProcessLink(m_Dir, Str(Tavik::name_part(path.View())), target);
    } else if (!twinWorks) {
        WarnUnresolvedLink(path, word);
    } else if (Directory::exists(twin)) { // a link to a file is no folder link
        // The word is the user's, even where it leads nowhere, and then the derivative is missing: an old symbolic
        // link would bring in a folder that the user no longer names. Only a file without a word is filled in.
        if (IsPlainFile(path) && GenericFileLink::NamesNoTarget(path)) {
            GenericFileLink::CreateOwnLink(path, m_Dir, Directory::MakeAbsPath(twin));
            ProcessSymbolicLink(twin);
        } else {
            WarnUnresolvedLink(path, word);
        }
    }
}

/// The output folder is checked against the place that the target names even so: the run makes the folder, and then
/// the same link would lead into it in the next run.
void Layer::WarnUnresolvedLink(const Str& path, const Str& target)
{
    OutputFolder& output = m_pStack->GetOutputFolder();
    const Str name = LinkName(Str(Tavik::name_part(path.View())));
    const Str place = target.IsEmpty() ? Str() : ResolveLinkTarget(m_Dir, target);
    if (!place.IsEmpty())
        output.CheckLinkPlace(m_Dir, name, place);
    if (output.IsRefused())
        return;
    m_LinkedFolders.emplace(name, Str());
    Str message = "cannot resolve link";
    if (!place.IsEmpty()) {
        message << ": it leads to " << place << ", where no folder is";
        if (!target.StartsWith("/"))
            message << ", and its path is relative to the layer folder";
    }
    ErrorLog::OnWarning(message + ", so the derivative " + GetLayerName() + "/" + name + " is left out", path);
}

void Layer::ProcessLink(const Str& folder, const Str& fileName, const Str& target)
{
    const Str name = LinkName(fileName);
    const Str derivative = ResolveLinkTarget(folder, target);
    OutputFolder& output = m_pStack->GetOutputFolder();
    output.CheckLinkPlace(folder, name, derivative);
    if (output.IsRefused())
        return;
    // The user's word leads nowhere, even where another form of the link works, and the warning said so.
    if (const auto known = m_LinkedFolders.find(name); known != m_LinkedFolders.end() && known->second.IsEmpty())
        return;
    GenericFileLink::UpdateLink(folder, name, target, HasExtension(fileName, kLinkFileExtensions));
    const auto [first, isFirst] = m_LinkedFolders.emplace(name, derivative);
    if (isFirst || first->second != derivative)
        m_pStack->AddDerivativeLayer(*this, derivative, name, folder + "/" + fileName);
}

void Layer::ProcessNonSourceFiles()
{
    for (const Str& path : m_CopyFiles)
        CopyFile(path);
    for (const Str& path : m_AppendFiles)
        AppendFile(path);
}

int Layer::ProcessEquationFiles()
{
    for (const Str& path : m_EquationFiles)
        AppendFile(path);
    return m_EquationFiles.GetSize();
}

namespace {

bool IsRuntimeClass(const TransformedModule* composed)
{
    if (!composed || !composed->GetStack().HasDynamicLayers())
        return false;
    const auto& modules = composed->GetModules();
    return !modules.empty() && std::all_of(modules.begin(), modules.end(), [](const VUDModule* module) {
        return module->GetLayer().GetLayerName() == "veskit.runtime";
    });
}

/// The layers' parts of an appended file join into one text, where a guard that two parts carry hides the later one.
void WarnOfRepeatedGuard(CarriedFile& file, std::string_view text, const Str& path)
{
    const Str guard = HasExtension(path, kCppExtensions) ? FindIncludeGuard(text) : Str();
    if (guard.IsEmpty())
        return;
    if (file.guard.IsEmpty()) {
        file.guard = guard;
        file.guardSource = path;
    } else if (file.guard == guard)
        ErrorLog::OnWarning("the include guard " + guard + " of this file is that of " + file.guardSource +
                                ", and in the joined file it hides this part: remove the guard from one of them",
                            path);
}

} // namespace

void Layer::AppendFile(const Str& path)
{
    const Str name = Str(Tavik::name_part(path.View()));
    const Str stem = WithoutExtension(name);
    // A class that serves only as a mixin, or whose first module is a refinement, leaves its names free, and modules
    // without a class are joined into a header alone: only a file that the class has in the output folder counts.
    if (HasExtension(name, kComposedExtensions) && m_pStack->GetRebuildPlan().HasClassOutput(stem, name)) {
        // The glue needs the run time's class of that name, so renaming this file is the only way to keep its text.
        if (IsRuntimeClass(m_pStack->GetModule(stem.c_str()))) {
            ErrorLog::Fail(
                "the class " + stem +
                    " of veskit.runtime is written under this name, which the code that "
                    "vesk writes for the binding units needs, so this file would be lost: give it another name",
                path);
            return;
        }
        std::printf("skip append file %s\n", name.c_str());
        ErrorLog::OnWarning("not appended: the composed class " + stem + " is written under this name", path);
        return;
    }

    Str content;
    errno = 0;
    if (!ReadRegularFile(path, content)) // errno stays 0 where the file is no regular one
        ErrorLog::Fail(
            errno ? "could not read from file (" + Str(std::strerror(errno)) + ")" : "could not read from file", path);
    std::printf("appending file %s/%s\n", GetFeatureName().c_str(), name.c_str());

    const Str header = GetAppendHeader(path);
    const bool isEquation = HasExtension(name, kEquationExtensions);
    // Only at the very start of a file is the mark passed over by those who read it.
    const std::string_view text =
        isEquation || !header.IsEmpty() ? TextFile::SkipByteOrderMark(content.View()) : content.View();

    // The layer equations that -eq joins are the product's, and so are plain headers, which the program's files may
    // include as they are; other files of a unit with a folder of its own go there.
    const bool isProducts = isEquation || HasExtension(name, kPlainHeaderExtensions);
    CarriedFile& file = *m_pStack->GetAppendFile((isProducts ? m_pStack->GetOutDir() : m_OutDir) + "/" + name);
    file.source = path;
    WarnOfRepeatedGuard(file, text, path);
    file.content << header << text;
    if (isEquation && !text.empty() && text.back() != '\n')
        file.content << '\n';
    // A backslash at the very end would join the header of the next layer's part to its line.
    if (!header.IsEmpty() && EndsInBackslash(text))
        file.content << '\n';
}

void Layer::CopyFile(const Str& path)
{
    const Str name = Str(Tavik::name_part(path.View()));
    std::printf("copy file %s\n", name.c_str());
    Str content;
    if (ReadRegularFile(path, content))
        *m_pStack->GetCopyFile(m_OutDir + "/" + name) = {std::move(content), path, {}, {}};
    else
        ErrorLog::Fail("could not copy file", path);
}
