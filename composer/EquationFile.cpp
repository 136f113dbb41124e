#include "composer/EquationFile.h"

#include "composer/ErrorLog.h"
#include "foundation/Directory.h"
#include "foundation/File.h"
#include "foundation/StringTokenizer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>

namespace {

constexpr const char* kExtension = "equation";
constexpr std::string_view kImportKeyword = "import ";
constexpr const char* kNoAlias = ".";

/// A few files that each import the next one twice would otherwise be read without end.
constexpr size_t kMaxFilesRead = 1000;

/// The first folder on the way to the file that cannot be entered, as the path spells it; empty for none.
Str FirstFolderMissing(const Str& path)
{
    for (int slash = path.Find('/', 1); slash > 0; slash = path.Find('/', slash + 1))
        if (Str folder = path.Left(slash); !Directory::exists(folder))
            return folder;
    return {};
}

Str WhyNoFolder(const Str& folder)
{
    struct stat status = {};
    if (stat(folder, &status) != 0)
        return errno == ENOENT ? "does not exist" : "cannot be examined (" + Str(std::strerror(errno)) + ")";
    return S_ISDIR(status.st_mode) ? "cannot be entered" : "is a file";
}

} // namespace

EquationFile::EquationFile() : StringListFile(kExtension) {}

bool EquationFile::Load(const Str& path)
{
    if (StringListFile::Load(path))
        return true;
    const Str missing = GetDir().IsEmpty() ? FirstFolderMissing(GetPath()) : Str();
    const Str reason = missing.IsEmpty() ? GetFailure() : "the folder '" + missing + "' " + WhyNoFolder(missing);
    ErrorLog::Fail("failed to load equation file '" + GetPath() + "': " + reason,
                   m_pImporter ? m_pImporter->GetPath().c_str() : nullptr, m_ImportLine);
    return false;
}

namespace {

bool NamesLayer(const Str& line)
{
    return !line.StartsWith(kImportKeyword) && !line.StartsWith("compose static");
}

/// Whether the name, as written, names a folder below the source folder. Dots and slashes separate the names of its
/// folders, and a `.` between slashes is the folder that it stands in, as in a path; an empty part, or `..`, would
/// lead to the source folder itself rather than where it seems to.
bool NamesFolderBelow(std::string_view name)
{
    bool namesFolder = false;
    for (size_t start = 0; start <= name.size();) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        start = end + 1;
        if (part == ".")
            continue;
        if (part.empty() || part.front() == '.' || part.back() == '.' || part.find("..") != std::string_view::npos)
            return false;
        namesFolder = true;
    }
    return namesFolder;
}

/// An import may leave the extension out, and then names the same layers as with it.
Str WithoutExtension(const Str& path)
{
    const Str ending = Str(".") + kExtension;
    if (path.length() <= ending.length() || path.Right(ending.length()).CompareNoCase(ending) != 0)
        return path;
    return path.Left(path.length() - ending.length());
}

} // namespace

bool EquationFile::LoadFile(const Str& path)
{
    if (!Load(path) || !CheckImport())
        return false;

    bool composeStatic = false;
    for (int index = 0; index < GetLines().GetSize(); ++index) {
        const Str& line = GetLines()[index];
        if (line.StartsWith(kImportKeyword)) {
            if (!LoadImport(GetPath(), line.From(kImportKeyword.size()), false, GetLineNumber(index)))
                return false;
        } else if (!NamesLayer(line)) {
            composeStatic = true;
        } else {
            auto entry = std::make_unique<LayerConfig>(line);
            if (!NamesFolderBelow(entry->m_WrittenName.View())) {
                ErrorLog::Fail("the layer name " + entry->m_WrittenName +
                                   " names no folder below the source folder, where a layer's folder lies: write a "
                                   "folder's name on both sides of each dot and slash, and bring in a folder from "
                                   "elsewhere by a link or an import",
                               GetPath(), GetLineNumber(index));
                return false;
            }
            if (const auto& [yields, decides] = entry->m_ContraryBinding; !yields.IsEmpty())
                ErrorLog::OnWarning("layer " + entry->m_WrittenName + " is marked " + yields + " and " + decides +
                                        ", which bind it in different ways: " + decides + " decides; keep one of them",
                                    GetPath(), GetLineNumber(index));
            entry->m_bStatic = composeStatic && !entry->m_bLoadDynamic;
            AddLayer(std::move(entry));
        }
    }
    NameSharedUnitsInFull();
    return true;
}

std::vector<Str> EquationFile::LayerNamesOf(const Str& content)
{
    StringListFile lines("equation");
    lines.ParseFile(content);
    std::vector<Str> names;
    for (const Str& line : lines.GetLines())
        if (NamesLayer(line))
            names.push_back(LayerConfig(line).m_LayerName);
    return names;
}

/// Enters the file just read with the outermost equation; false when imports have run in a circle or out of bounds.
bool EquationFile::CheckImport()
{
    EquationFile* outermost = this;
    while (outermost->m_pImporter) {
        outermost = outermost->m_pImporter;
        if (outermost->GetPath() == GetPath()) {
            ErrorLog::Fail("import cycle: equation file '" + GetPath() + "' imports itself", m_pImporter->GetPath(),
                           m_ImportLine);
            return false;
        }
    }
    if (outermost->m_FilesRead.size() == kMaxFilesRead) {
        ErrorLog::Fail(Str("too many imports: an equation reads at most ") << kMaxFilesRead << " files",
                       outermost->GetPath());
        return false;
    }
    outermost->m_FilesRead.push_back(GetPath());
    return true;
}

bool EquationFile::LoadImport(const char* importingPath, const char* importText, bool prepend, int line)
{
    StringTokenizer words(importText, Str(" \t"));
    if (!words.HasMoreTokens())
        return false;
    const Str fileName = words.GetNextToken();
    Str alias = WithoutExtension(fileName);
    Str word = words.GetNextToken();
    if (word == "as" && words.HasMoreTokens()) {
        alias = words.GetNextToken();
        word = words.GetNextToken();
        // The alias stands in front of each layer's name, so it must name folders as a layer's name does.
        if (alias != kNoAlias && !NamesFolderBelow(alias.View())) {
            ErrorLog::Fail("the alias " + alias + " of the import of " + fileName +
                               " names no folder below the source folder, where a layer's folder lies: write a "
                               "folder's name on both sides of each dot and slash, or . for no alias",
                           importingPath, line);
            return false;
        }
    }
    if (!word.IsEmpty() && !LayerConfig::BeginsComment(word))
        ErrorLog::OnWarning("ignoring the words behind the import of " + fileName + " from '" + word +
                                "' on: an import line holds the path, and 'as' and an alias",
                            importingPath, line);
    const Str folder = File::GetLastFileSepPos(importingPath) < 0 ? Str(".") : File::ExtractFilePath(importingPath);
    return Import(folder + "/" + fileName, alias, prepend, line);
}

bool EquationFile::Prepend(const char* importingPath, const char* importText)
{
    return LoadImport(importingPath, importText, true, 0);
}

bool EquationFile::Import(const Str& path, const Str& alias, bool prepend, int line)
{
    EquationFile imported;
    imported.m_pImporter = this;
    imported.m_ImportLine = line;
    if (!imported.LoadFile(path))
        return false;

    for (const auto& entry : imported.m_Layers) {
        if (alias != kNoAlias) {
            entry->m_ImportPrefix = alias + '.';
            entry->m_LayerName = entry->m_ImportPrefix + entry->m_LayerName;
        }
        OnNewLayer(*entry);
    }
    m_Layers.insert(prepend ? m_Layers.begin() : m_Layers.end(), std::make_move_iterator(imported.m_Layers.begin()),
                    std::make_move_iterator(imported.m_Layers.end()));
    return true;
}

/// A layer bound at run time is a unit of its own, named as its own equation file names it. Where two such layers would
/// take one name, as one file imported under two aliases gives, each takes its whole name, as two lines that write
/// those names give, and neither is switched on with the other.
void EquationFile::NameSharedUnitsInFull()
{
    std::unordered_map<Str, std::vector<LayerConfig*>> layersOfUnit;
    for (const auto& entry : m_Layers)
        if (entry->m_bLoadDynamic && entry->m_BindingUnit.IsEmpty())
            layersOfUnit[entry->GetBindingUnitName()].push_back(entry.get());
    for (const auto& [unit, layers] : layersOfUnit)
        if (layers.size() > 1)
            for (LayerConfig* layer : layers)
                layer->m_bUnitInFull = true;
}

void EquationFile::AddLayer(std::unique_ptr<LayerConfig> entry)
{
    InsertLayer(std::move(entry), static_cast<int>(m_Layers.size()));
}

void EquationFile::InsertLayer(std::unique_ptr<LayerConfig> entry, int index)
{
    OnNewLayer(*entry);
    m_Layers.insert(m_Layers.begin() + index, std::move(entry));
}

void EquationFile::InsertLayer(std::unique_ptr<LayerConfig> entry, const LayerConfig& predecessor)
{
    const auto place =
        std::find_if(m_Layers.begin(), m_Layers.end(), [&](const auto& other) { return other.get() == &predecessor; });
    if (place != m_Layers.end())
        InsertLayer(std::move(entry), static_cast<int>(place - m_Layers.begin()) + 1);
}

void EquationFile::OnNewLayer(const LayerConfig& entry)
{
    m_bMopInfo |= entry.m_LayerName == "MetaLevelProgram.MOP.Info";
    m_bRuntimeAdapt |= entry.m_LayerName == "MetaLevelProgram.MOP.RuntimeAdapt";
    m_bDynamicLayer |= entry.m_bLoadDynamic;
}

void EquationFile::DeleteLayers(const std::function<bool(const LayerConfig&)>& isDeleted)
{
    Entries entries = std::exchange(m_Layers, {});
    m_bMopInfo = m_bRuntimeAdapt = m_bDynamicLayer = false;
    for (auto& entry : entries)
        if (!isDeleted(*entry))
            AddLayer(std::move(entry));
}

void EquationFile::DeleteDerivatives()
{
    DeleteLayers([](const LayerConfig& entry) { return entry.m_bDerivative; });
}

bool EquationFile::HasLayer(const Str& layerName) const
{
    return std::any_of(m_Layers.begin(), m_Layers.end(),
                       [&](const auto& entry) { return entry->m_LayerName == layerName; });
}

void EquationFile::GetDynVarizazLayers(Array<Str>& names) const
{
    for (const auto& entry : m_Layers)
        if (!entry->m_DynamicIfConfig.IsEmpty())
            names.Add(entry->m_DynamicIfConfig);
}

int EquationFile::CompareLayers(const Str& a, const Str& b) const
{
    if (a == b)
        return 0;
    for (const auto& entry : m_Layers) {
        if (entry->m_FeatureName == a)
            return -1;
        if (entry->m_FeatureName == b)
            return 1;
    }
    return 0;
}
