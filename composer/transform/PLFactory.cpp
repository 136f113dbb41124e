#include "composer/transform/PLFactory.h"

#include "composer/ErrorLog.h"
#include "composer/Identifier.h"
#include "composer/Layer.h"
#include "composer/LayerStack.h"
#include "composer/transform/ClassFile.h"
#include "composer/transform/CodeText.h"
#include "composer/transform/LayerDecorator.h"
#include "composer/transform/Templates.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace {

/// The last part of a unit's name, which `Create` takes as well: `Color` of `kit.Color`.
Str ShortNameOf(const Str& bindingName)
{
    return bindingName.From(bindingName.ReverseFind('.') + 1);
}

} // namespace

PLFactory::PLFactory(LayerStack& stack) : m_pStack(&stack)
{
    CreateFactory();
}

Str PLFactory::PLFactoryName(LayerStack& stack)
{
    return MakeIdentifier(stack.GetEquationName());
}

void PLFactory::CreateInstanceMethod()
{
    // A class of the product's own under this name takes every mention of it, so none would reach the factory.
    if (m_pStack->HasModule(kClassName)) {
        ErrorLog::Fail(Str("the class generated for the factory of the units would replace class ") + kClassName);
        return;
    }
    if (!m_pStack->HasGeneratedClassReference(kClassName))
        return;
    const Templates& templates = *Templates::GetInstance();
    m_LayerCreateTemplate = templates.GetTemplate("layer_create");
    m_LayerCreateDllTemplate = templates.GetTemplate("layer_create_dll");
    const Str declaration = templates.GetTemplate(kClassName);

    ClassFile factory(kClassName, "the factory of the units");
    Set<LayerDecorator*> visited;
    std::vector<std::pair<const LayerDecorator*, bool>> units; // each with whether it is a derivative
    for (Layer* layer : *m_pStack) {
        LayerDecorator* unit = layer->GetDecorator();
        if (!visited.Add(unit))
            continue;
        units.emplace_back(unit, layer->IsDerived());
        // The code of a unit in a shared library must stay out of the program.
        factory.AddInclude(unit->IsLinkDynamic() ? "DynamicLinkFeature" : unit->GetClassName().c_str());
    }

    // A name that FeatureNames lists makes its own unit, and a short name that it does not list the first unit that
    // bears it. A derivative's short name is that of its last base, which comes first; two other units may clash.
    std::unordered_map<Str, Str> unitOfName;
    for (const auto& [unit, isDerived] : units)
        unitOfName.emplace(unit->GetClassName(), unit->GetBindingName());
    for (const auto& [unit, isDerived] : units) {
        const Str& bindingName = unit->GetBindingName();
        const Str shortName = ShortNameOf(bindingName);
        const auto [maker, takesShortName] = unitOfName.emplace(shortName, bindingName);
        if (maker->second != bindingName && !isDerived)
            ErrorLog::OnWarning("the units " + maker->second + " and " + bindingName + " share the short name " +
                                shortName + ", for which PlCreate::Create makes " + maker->second);
        CreateDecoratorInstanceMethod(*unit, takesShortName);
    }
    m_CreateLayerBody << "return 0;\n";

    factory.SetImplText(templates.GetTemplate("PlCreateImpl")
                            .Replace("<CREATE_LAYER_BODY>", m_CreateLayerBody)
                            .Replace("<ALL_FEATURE_NAMES>", m_FeatureNames));
    factory.WriteClass(m_pStack->GetOutDir(), declaration);
}

void PLFactory::CreateDecoratorInstanceMethod(const LayerDecorator& unit, bool takesShortName)
{
    const Str shortName = ShortNameOf(unit.GetBindingName());
    const auto addCreation = [&](const Str& name) {
        m_CreateLayerBody << Str(unit.IsLinkDynamic() ? m_LayerCreateDllTemplate : m_LayerCreateTemplate)
                                 .Replace("<LAYER_SHORT_NAME>", EscapeForLiteral(name))
                                 .Replace("<LAYER_NAME>", unit.GetClassName());
    };
    addCreation(unit.GetClassName());
    if (takesShortName)
        addCreation(shortName);
    m_FeatureNames << unit.GetClassName() << "\\n\\\n";
}
