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
    m_LayerName = m_FeatureName = WithDots(words.GetNextToken());
    while (words.HasMoreTokens()) {
        const Str word = words.GetNextToken();
        if (BeginsComment(word))
            break;
        ParseConfigToken(word, words);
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
    : m_LayerName(other.m_LayerName), m_FeatureName(other.m_FeatureName), m_bStatic(other.m_bStatic),
      m_bLinkDynamic(other.m_bLinkDynamic), m_bLoadDynamic(other.m_bLoadDynamic)
{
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
        m_DynamicIfConfig = WithDots(word);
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
