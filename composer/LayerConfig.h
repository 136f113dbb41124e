#pragma once

#include "foundation/Str.h"

#include <utility>
#include <vector>

class StringTokenizer;

/// One entry of an equation: a layer's names and how it is bound.
class LayerConfig {
public:
    /// Parses a layer line: the name, then in any order `dynamiclink`, `dynamicload`, `bindingunit` with a unit name
    /// and one condition name, then a comment.
    explicit LayerConfig(const Str& line);
    LayerConfig(Str layerName, Str featureName);
    /// Copies the names and the static and dynamic flags only.
    LayerConfig(const LayerConfig& other);
    LayerConfig& operator=(const LayerConfig&) = delete;

    /// Whether a word of an equation line begins a comment, which runs to the end of the line.
    static bool BeginsComment(const Str& word);
    /// Takes a word behind the layer name; false when the word is ignored.
    bool ParseConfigToken(const Str& word, StringTokenizer& words);
    void NoteBindingWord(const Str& word);
    void SetLoadDynamic();
    void SetLinkDynamic();
    void SetBindingUnit(const Str& unit) { m_BindingUnit = unit; }

    /// The explicit unit; else "base" for a layer that is not dynamic; else the name that its own equation file gives
    /// it, or its whole name where that would be the unit of another layer too.
    Str GetBindingUnitName() const;
    /// The name as the equation writes it, with the aliases of the imports it came through.
    Str GetWrittenName() const;
    /// Meta layers are always composed statically.
    bool IsMeta() const { return m_LayerName.StartsWith("Meta"); }

    /// With the aliases of the imports it came through; its dots separate folders.
    Str m_LayerName;
    /// The name as its line writes it, before slashes become dots; empty for a layer of no line.
    Str m_WrittenName;
    /// As its own equation file writes it. Both names of a derivative are its bases' names joined by '/'.
    Str m_FeatureName;
    Str m_BindingUnit;
    bool m_bStatic = false;
    bool m_bLinkDynamic = false;
    bool m_bLoadDynamic = false;
    bool m_bDerivative = false;
    /// Whether its own unit takes its whole name, as another layer bound at run time bears its name in an import.
    bool m_bUnitInFull = false;
    /// The alias of the outermost import and a dot.
    Str m_ImportPrefix;
    /// The condition under which the layer's methods run; empty when they always do.
    Str m_DynamicIfConfig;
    /// The words of its line that it does not take, such as a second condition.
    std::vector<Str> m_IgnoredWords;
    /// The words of its line that bind it at run time, a unit's name with its `bindingunit`.
    std::vector<Str> m_BindingWords;
    /// Of the first two of those words that contradict each other, the one that yields and the one that decides; empty
    /// when none do.
    std::pair<Str, Str> m_ContraryBinding;
};
