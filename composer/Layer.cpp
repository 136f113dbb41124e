#include "composer/Layer.h"

#include "composer/Config.h"
#include "composer/ErrorLog.h"
#include "composer/Identifier.h"
#include "composer/LayerStack.h"
#include "composer/VUDModule.h"
#include "foundation/Directory.h"
#include "foundation/FileStat.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

/// A unit's name holds no slash, but it could still be ".." or hold a back-slash.
Str GetUnitFolderName(const Str& unit)
{
    return unit == "." || unit == ".." || unit.Find('\\') >= 0 ? MakeIdentifier(unit) : unit;
}

} // namespace

Layer::Layer(LayerStack& stack, Str dir, LayerConfig& config, const Set<Layer*>* derivedFrom)
    : m_pStack(&stack), m_pConfig(&config), m_Dir(std::move(dir)), m_bDerived(derivedFrom != nullptr)
{
    // Only what is not there at all may be left out; a file, or links that run in a circle, are mistakes.
    FileStat status;
    const bool isThere = status.stat(m_Dir);
    if (!isThere && errno == ENOENT) {
        ErrorLog::OnWarning("folder " + m_Dir + " for feature " + GetLayerName() + " does not exist");
    } else if (S_ISREG(status.st_mode)) {
        ErrorLog::Fail("a file stands where the folder of feature " + GetLayerName() + " should be", m_Dir);
    } else if (!isThere || !status.is_dir() || !Directory::exists(m_Dir)) {
        // It is there but may not be entered, or its name cannot be looked up, such as one too long for a name.
        const int cause = isThere && !status.is_dir() ? ENOTDIR : errno;
        ErrorLog::Fail("could not read from folder (" + Str(std::strerror(cause)) + ")", m_Dir);
    }
    InitOutDir();
    if (derivedFrom)
        for (Layer* base : *derivedFrom)
            m_DerivedFrom.Add(base);
    else
        m_DerivedFrom.Add(this);
    OnCreate();
}

Layer::~Layer() = default;

void Layer::OnCreate()
{
    if (m_bDerived) {
        for (Layer* layer : *m_pStack)
            if (m_DerivedFrom.Contains(layer))
                layer->GetDynamicIfConfigNames(m_Conditions);
    } else if (!m_pConfig->m_DynamicIfConfig.IsEmpty()) {
        m_Conditions.Add(m_pConfig->m_DynamicIfConfig);
    }
}

void Layer::InitOutDir()
{
    m_OutDir = m_pStack->GetOutDir();
    if (!Config::GetInstance()->m_bLinkDir)
        return;
    // The first layer of a unit decides whether it is linked, and so where each layer of the unit writes its files.
    const Layer* first = this;
    if (ComposeDynamic())
        for (const Layer* layer : *m_pStack)
            if (layer->ComposeDynamic() && layer->GetBindingName() == GetBindingName()) {
                first = layer;
                break;
            }
    if (first->LinkDynamic())
        m_OutDir << '/' << GetUnitFolderName(GetBindingName());
}

void Layer::LinkBetween(Layer* below, Layer* above)
{
    m_pPrevLayer = below;
    m_pNextLayer = above;
    if (below)
        below->m_pNextLayer = this;
    if (above)
        above->m_pPrevLayer = this;
}

void Layer::AddModule(Module& module)
{
    if (m_Modules.Add(&module))
        m_pStack->AddVudModule(*CreateModule(module));
}

VUDModule* Layer::CreateModule(Module& module)
{
    std::unique_ptr<VUDModule>& vudModule = m_AllModules[&module];
    if (!vudModule) {
        vudModule = std::make_unique<VUDModule>(module, *this);
        m_VudModules.Add(vudModule.get());
    }
    return vudModule.get();
}

VUDModule* Layer::GetVudModule(const TransformedModule& composedClass) const
{
    for (VUDModule* module : m_VudModules)
        if (module->GetTransformedClass() == &composedClass)
            return module;
    return nullptr;
}

int Layer::GetLocWritten() const
{
    int lines = 0;
    for (const VUDModule* module : m_VudModules)
        lines += module->GetLoc();
    return lines;
}

LayerDecorator* Layer::GetDecorator()
{
    if (!m_pDecorator)
        m_pDecorator = m_pStack->GetDecorator(*this);
    return m_pDecorator;
}

bool Layer::DynamicIfConfig() const
{
    return !m_Conditions.IsEmpty();
}

void Layer::GetDynamicIfConfigNames(Array<Str>& names) const
{
    names.Append(m_Conditions);
}
