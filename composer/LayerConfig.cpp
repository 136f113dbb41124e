#include "composer/LayerConfig.h"

#include "foundation/StringTokenizer.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

Str WithDots(Str name)
{
    return name.Replace('/', '.');
}

/// A `.` between slashes is the folder that it stands in, as in a path, so `./Log` is the layer Log.
Str WithoutCurrentFolders(const Str& name)
{
    Str kept;
    for (std::string_view rest = name.View(); !rest.empty();) {
        const size_t slash = std::min(rest.find('/'), rest.size());
        if (const std::string_view part = rest.substr(0, slash); part != ".")
            kept << (kept.IsEmpty() ? "" : "/") << part;
        rest.remove_prefix(std::min(slash + 1, rest.size()));
    }
    return kept;
}

/// The whole name of a layer, the aliases of its imports included, as the name of its unit. The folders of an import's
/// path count as dots do, and its `.` and `..` add nothing, as they would make a reserved name such as `__lib_Wrap`.
Str UnitName(const Str& layerName)
{
    Str unit;
    StringTokenizer parts(layerName, Str("./"));
    while (parts.HasMoreTokens())
        if (const Str part = parts.GetNextToken(); !part.IsEmpty())
            unit << (unit.IsEmpty() ? "" : ".") << part;
    return unit;
}

} // namespace

LayerConfig::LayerConfig(const Str& line)
{
    StringTokenizer words(line, Str(" \t"));
    m_WrittenName = words.GetNextToken();
    m_LayerName = m_FeatureName = WithDots(WithoutCurrentFolders(m_WrittenName));
    while (words.HasMoreTokens()) {
        const Str word = words.GetNextToken();
        if (BeginsComment(word))
            break;
        if (!ParseConfigToken(word, words))
            m_IgnoredWords.push_back(word);
    }
}

bool LayerConfig::BeginsComment(const Str& word)
{
    return word.StartsWith(";") || word.StartsWith("#") || word.StartsWith("//");
}

LayerConfig::LayerConfig(Str layerName, Str featureName)
    : m_LayerName(std::move(layerName)), m_FeatureName(std::move(featureName))
{
}

LayerConfig::LayerConfig(const LayerConfig& other)
    : m_LayerName(other.m_LayerName), m_WrittenName(other.m_WrittenName), m_FeatureName(other.m_FeatureName),
      m_bStatic(other.m_bStatic), m_bLinkDynamic(other.m_bLinkDynamic), m_bLoadDynamic(other.m_bLoadDynamic)
{
}

Str LayerConfig::GetWrittenName() const
{
    // The aliases stand in front of the feature name, which is the written name with dots.
    if (m_WrittenName.IsEmpty() || !m_LayerName.EndsWith(m_FeatureName.View()))
        return m_LayerName;
    return m_LayerName.Left(m_LayerName.length() - m_FeatureName.length()) + m_WrittenName;
}

bool LayerConfig::ParseConfigToken(const Str& word, StringTokenizer& words)
{
    if (word == "dynamiclink") {
        NoteBindingWord(word);
        SetLinkDynamic();
    } else if (word == "dynamicload") {
        NoteBindingWord(word);
        SetLoadDynamic();
    } else if (word == "bindingunit" && words.HasMoreTokens()) {
        const Str unit = words.GetNextToken();
        NoteBindingWord(word + " " + unit);
        SetLoadDynamic();
        SetBindingUnit(WithDots(unit));
    } else if (m_DynamicIfConfig.IsEmpty()) {
        m_DynamicIfConfig = word;
    } else {
        return false;
    }
    return true;
}

/// `dynamicload` makes the layer a unit of its own, linked into the program; `dynamiclink` loads its unit from a
/// shared library, and `bindingunit` puts it in the named unit, which `dynamiclink` may load. Of two words that
/// contradict each other, `dynamicload` yields, and else the later one decides.
void LayerConfig::NoteBindingWord(const Str& word)
{
    const auto contradicts = [&word](const Str& earlier) {
        return earlier != word && (earlier == "dynamicload" || word == "dynamicload" ||
                                   (earlier.StartsWith("bindingunit ") && word.StartsWith("bindingunit ")));
    };
    for (const Str& earlier : m_BindingWords)
        if (m_ContraryBinding.first.IsEmpty() && contradicts(earlier))
            m_ContraryBinding = word == "dynamicload" ? std::make_pair(word, earlier) : std::make_pair(earlier, word);
    m_BindingWords.push_back(word);
}

void LayerConfig::SetLoadDynamic()
{
    m_bLoadDynamic = true;
    m_bStatic = false;
}

void LayerConfig::SetLinkDynamic()
{
    m_bLinkDynamic = true;
    SetLoadDynamic();
}

Str LayerConfig::GetBindingUnitName() const
{
    if (!m_BindingUnit.IsEmpty())
        return m_BindingUnit;
    if (!m_bLoadDynamic)
        return "base";
    return m_bUnitInFull ? UnitName(m_LayerName) : m_FeatureName;
}
