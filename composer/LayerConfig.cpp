#include "composer/LayerConfig.h"

#include "foundation/StringTokenizer.h"

#include <utility>

namespace {

Str WithDots(Str name)
{
    return name.Replace('/', '.');
}

} // namespace

LayerConfig::LayerConfig(const Str& line)
{
    StringTokenizer words(line, Str(" \t"));
    m_WrittenName = words.GetNextToken();
    m_LayerName = m_FeatureName = WithDots(m_WrittenName);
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
        SetLinkDynamic();
    } else if (word == "dynamicload") {
        SetLoadDynamic();
    } else if (word == "bindingunit" && words.HasMoreTokens()) {
        SetLoadDynamic();
        SetBindingUnit(WithDots(words.GetNextToken()));
    } else if (m_DynamicIfConfig.IsEmpty()) {
        m_DynamicIfConfig = word;
    } else {
        return false;
    }
    return true;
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
    return m_bLoadDynamic ? m_FeatureName : Str("base");
}
