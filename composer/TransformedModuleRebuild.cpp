// A composed class's part in the incremental rebuild: whether it is parsed, and which of its files get a new time so
// that make compiles them again.

#include "composer/ErrorLog.h"
#include "composer/LayerStack.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/transform/ModuleTransform.h"
#include "foundation/FileStat.h"

#include <algorithm>
#include <cstdio>

void TransformedModule::LoadDependencies()
{
    const Str path = m_DestBasePath + ".dep";
    if (m_pLayerStack->GetOutputFolder().MayHold(path))
        m_Dependencies.Load(path);
}

void TransformedModule::SaveDependencies()
{
    m_Dependencies.Save(m_DestBasePath + ".dep");
}

void TransformedModule::ResetDependencies()
{
    m_Dependencies.Reset();
}

bool TransformedModule::Depends(const Str& name) const
{
    return m_Dependencies.Depends(name);
}

long TransformedModule::GetDestFileTime() const
{
    const Str path = GetMainDestFilePath();
    if (path.IsEmpty())
        return 1;
    FileStat status;
    return m_pLayerStack->GetOutputFolder().MayHold(path) && status.stat(path) ? status.st_mtime : 0;
}

bool TransformedModule::ChangedSinceLastTransform() const
{
    return m_pLayerStack->GetRebuildPlan().MustParse(*this);
}

bool TransformedModule::HasOutputChanged(bool declaration) const
{
    return m_bTransformed && std::any_of(m_Units.begin(), m_Units.end(), [declaration](const auto& unit) {
               return unit->HasOutputChanged(declaration);
           });
}

/// Nothing records which headers that the layers carry as they are a class includes, so a changed one may be any's.
bool TransformedModule::DependensOnChangedModule()
{
    return m_pFirstModule->GetModule().GetFileType() != FileTypes::Jak &&
           (m_Dependencies.DependsOnChangedHeader() || m_pLayerStack->HasChangedAppendedHeader());
}

/// A file that came out as before was not written. It keeps its old time unless a header that it reads has changed.
void TransformedModule::SettleOutputTimes()
{
    if (HasOutputChanged(true) || DependensOnChangedModule()) {
        for (const auto& unit : m_Units)
            for (const OutFile* file : {unit->GetDeclFile(), unit->GetImplFile()})
                if (!file->HasDataChanged())
                    m_pLayerStack->GetOutputFolder().Touch(file->GetPath());
        return;
    }

    const OutFile* declFile = m_pFirstModule->GetDeclFile();
    const OutFile* implFile = m_pFirstModule->GetImplFile();
    const OutputFolder& folder = m_pLayerStack->GetOutputFolder();
    if (folder.WasWritten(declFile->GetPath()))
        ErrorLog::OnUserInfo("no changes found", declFile->GetPath());
    if (implFile != declFile && folder.WasWritten(implFile->GetPath()) && !HasOutputChanged(false))
        ErrorLog::OnUserInfo("no changes found", implFile->GetPath());
}

void TransformedModule::Touch()
{
    std::printf("touch-dep: %s (%s)\n", m_DestBasePath.c_str(), m_Name.c_str());
    m_pLayerStack->GetOutputFolder().Touch(m_DestBasePath + ".cpp");
}
