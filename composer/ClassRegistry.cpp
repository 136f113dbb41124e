// The LayerStack's registry of the product's classes: one composed class for each module name.

#include "composer/LayerStack.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"

TransformedModule* LayerStack::AddVudModule(VUDModule& module)
{
    TransformedModule* composedClass = GetModule(module.GetName());
    if (!composedClass)
        composedClass = CreateNewTransformedModule(module);
    composedClass->Add(module);
    return composedClass;
}

TransformedModule* LayerStack::CreateNewTransformedModule(VUDModule& firstModule)
{
    TransformedModule* composedClass =
        m_OwnedClasses.emplace_back(std::make_unique<TransformedModule>(*this, firstModule)).get();
    m_TransformedModules.SetAt(firstModule.GetName(), composedClass);
    return composedClass;
}

std::vector<TransformedModule*> LayerStack::GetClasses() const
{
    std::vector<TransformedModule*> classes;
    classes.reserve(m_TransformedModules.GetCount());
    for (const auto& [name, composedClass] : m_TransformedModules)
        classes.push_back(composedClass);
    return classes;
}

void LayerStack::AddGeneratedModules(const StringArray& names)
{
    for (const Str& name : names)
        m_GeneratedClasses.Add(name);
}

/// The module Account may hold the class CAccount.
TransformedModule* LayerStack::FindClassBehindPrefix(const char* word) const
{
    return word[0] == 'C' ? GetModule(word + 1) : nullptr;
}

bool LayerStack::IsOtherModuleName(const char* word, const Str& ownName)
{
    if (ownName != word) {
        // Every identifier of every class comes here, so it is hashed once for both tables.
        const unsigned hash = Hash(word);
        if (const auto* entry = m_TransformedModules.GetHashValue(word, hash); entry && *entry->GetValue())
            return true;
        if (m_GeneratedClasses.GetHashValue(word, hash)) {
            m_ReferencedGeneratedClasses.Add(word);
            return true;
        }
    }
    const TransformedModule* prefixed = FindClassBehindPrefix(word);
    return prefixed && prefixed->GetName() != ownName;
}

void LayerStack::GetFileNamesFromModuleNames(const StringArray& names, StringArray& fileNames) const
{
    for (const Str& name : names) {
        const bool isGenerated = m_GeneratedClasses.Contains(name);
        const TransformedModule* composedClass = GetModule(name);
        if (!isGenerated && composedClass && composedClass->IsInvalid())
            continue;
        const TransformedModule* prefixed = isGenerated || composedClass ? nullptr : FindClassBehindPrefix(name);
        fileNames.Add(prefixed ? prefixed->GetName() : name);
    }
}

void LayerStack::GetDependingFiles(const Str& className, Set<TransformedModule*>& result, bool recursive) const
{
    std::vector<Str> pending = {className};
    while (!pending.empty()) {
        const Str name = std::move(pending.back());
        pending.pop_back();
        for (const auto& [otherName, other] : m_TransformedModules)
            if (otherName != name && other->Depends(name) && result.Add(other) && recursive)
                pending.push_back(otherName);
    }
}
