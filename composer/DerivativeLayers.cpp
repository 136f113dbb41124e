// How the LayerStack makes derivatives: layers that hold the code for a combination of other layers, their bases.

#include "composer/ErrorLog.h"
#include "composer/LayerStack.h"
#include "foundation/StringTokenizer.h"

namespace {

/// Works out a derivative's equation entry from those of its bases, given in equation order.
class DerivativeEntry {
public:
    void AddBase(const LayerConfig& base)
    {
        MergeBinding(base);
        if (m_pLastBase) {
            m_LayerName << '/';
            m_FeatureName << '/';
        }
        m_LayerName << base.m_LayerName;
        m_FeatureName << base.m_FeatureName;
        m_pLastBase = &base;
    }

    const Str& GetLayerName() const { return m_LayerName; }
    /// Reported only for a derivative that is new: a second link to the same one says nothing new.
    void Report() const
    {
        if (!m_MixedBase.IsEmpty())
            ErrorLog::Fail("cannot compose derivatives of static and non-static modules: " + m_MixedBase);
        if (m_bJoinsUnits)
            ErrorLog::OnWarning("creating new binding unit: " + m_Unit);
    }
    const LayerConfig* GetLastBase() const { return m_pLastBase; }

    std::unique_ptr<LayerConfig> MakeConfig() const
    {
        auto config = std::make_unique<LayerConfig>(m_LayerName, m_FeatureName);
        config->m_bDerivative = true;
        config->m_bStatic = m_bStatic;
        if (m_bLinkDynamic)
            config->SetLinkDynamic();
        else if (m_bLoadDynamic)
            config->SetLoadDynamic();
        config->SetBindingUnit(m_Unit);
        return config;
    }

private:
    /// The derivative runs wherever all its bases do, so it belongs to the unit of its bases that are bound at run
    /// time; the layers that are not add nothing to that. Layers marked static cannot be mixed with others.
    void MergeBinding(const LayerConfig& base)
    {
        const bool isStatic = base.m_bStatic || base.IsMeta();
        if ((isStatic ? m_bOtherSeen : m_bStatic) && m_MixedBase.IsEmpty())
            m_MixedBase = base.m_LayerName;
        if (isStatic) {
            m_bStatic = true;
            return;
        }
        m_bOtherSeen = true;
        m_bLinkDynamic |= base.m_bLinkDynamic;
        m_bLoadDynamic |= base.m_bLoadDynamic;
        if (base.m_bLoadDynamic)
            MergeUnit(base.GetBindingUnitName());
    }

    void MergeUnit(const Str& unit)
    {
        if (m_Unit.IsEmpty())
            m_Unit = unit;
        if (m_Unit == unit)
            return;
        m_Unit << '.' << unit;
        m_bJoinsUnits = true;
    }

    Str m_LayerName;
    Str m_FeatureName;
    Str m_Unit;
    /// The first base that is static where one before was not, or the other way round.
    Str m_MixedBase;
    /// Whether the unit joins those of several bases. Only the whole join is new: a derivative of fewer of the bases
    /// reports the joins on the way.
    bool m_bJoinsUnits = false;
    bool m_bStatic = false;
    /// Whether a base that is not marked static came before.
    bool m_bOtherSeen = false;
    bool m_bLinkDynamic = false;
    bool m_bLoadDynamic = false;
    const LayerConfig* m_pLastBase = nullptr;
};

} // namespace

void LayerStack::AddDerivativeLayer(Layer& layer, const Str& dir, const Str& otherName, const Str& link)
{
    // A layer that an import brought in names the others of its equation as that equation does.
    Layer* other = FindLayer(otherName, true);
    if (!other)
        other = FindLayer(layer.GetConfig().m_ImportPrefix + otherName, true);
    if (!other)
        other = FindLayer(otherName);
    if (!other) { // a layer that the product leaves out, or a name cut short
        for (const Layer* listed : *this)
            if (listed->GetLayerName().EndsWith(("." + otherName).View()))
                ErrorLog::OnWarning("the link " + otherName + " of layer " + layer.GetLayerName() +
                                    " names no layer of the equation, which lists " + listed->GetLayerName() +
                                    ": a link bears the whole name of the other layer");
        return;
    }
    if (layer.GetDerivedFrom().Contains(other)) { // the derivative would be the layer itself
        ErrorLog::OnWarning("the link " + otherName + " of layer " + layer.GetLayerName() + " names " +
                            (other == &layer ? "the layer itself" : "a layer that it derives from") +
                            ", so its folder " + dir + " is left out: a link names another layer");
        return;
    }

    Set<Layer*> bases;
    bases.Add(other);
    for (Layer* base : layer.GetDerivedFrom())
        bases.Add(base);
    StringSet baseNames;
    for (const Layer* base : bases)
        baseNames.Add(base->GetLayerName());

    LayerConfig* config = CreateDerivateConfig(baseNames, dir, link);
    if (!config)
        return;
    if (ClaimLayerDir(*config, dir))
        NewLayer(*config, dir, &bases);
    else
        m_Equation.DeleteLayers([config](const LayerConfig& entry) { return &entry == config; });
}

LayerConfig* LayerStack::CreateDerivateConfig(const StringSet& layerNames, const Str& dir, const Str& link)
{
    DerivativeEntry derivative;
    for (const auto& entry : m_Equation.GetLayers())
        if (layerNames.Contains(entry->m_LayerName))
            derivative.AddBase(*entry);
    if (!derivative.GetLastBase())
        return nullptr;
    if (const Layer* existing = FindLayer(derivative.GetLayerName())) {
        if (existing->GetDir() != dir)
            ErrorLog::OnWarning("ignoring a second link to the derivative layer " + derivative.GetLayerName() +
                                    ", which leads to " + dir + ": its folder is " + existing->GetDir() +
                                    ", where the first link leads",
                                link);
        return nullptr;
    }
    derivative.Report();

    std::unique_ptr<LayerConfig> config = derivative.MakeConfig();
    LayerConfig* entry = config.get();
    m_Equation.InsertLayer(std::move(config), *derivative.GetLastBase());
    return entry;
}

int LayerStack::CompareLayerNames(const Str& a, const Str& b) const
{
    StringTokenizer partsOfA(a, '/');
    StringTokenizer partsOfB(b, '/');
    while (partsOfA.HasMoreTokens() && partsOfB.HasMoreTokens()) {
        const Str partOfA = partsOfA.GetNextToken();
        const Str partOfB = partsOfB.GetNextToken();
        if (partOfA != partOfB)
            return m_Equation.CompareLayers(partOfA, partOfB);
    }
    return 0;
}
