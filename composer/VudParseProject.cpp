/*
 * Takes a build from the command line to parsed layers. Init sets up the base project and then the
 * code templates, AddPath loads the equation into the layer stack and files the modules of its
 * layers, and ParseFiles works on the stack that AddPath filled. The switches in Config decide how
 * much of this happens: an equation-only run files no modules and parses none.
 */
#include "composer/VudParseProject.h"

#include "composer/Config.h"
#include "composer/ErrorLog.h"
#include "foundation/File.h"
#include "parser/project/Module.h"
#include "scanner/CScanner.h"

#include <cstdio>

VudParseProject* VudParseProject::m_pInstance = nullptr;

VudParseProject* VudParseProject::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new VudParseProject;
    return m_pInstance;
}

void VudParseProject::DestroyInstance()
{
    delete m_pInstance;
    // Without the reset, a later GetInstance would hand out the deleted object instead of making a
    // new one.
    m_pInstance = nullptr;
}

VudParseProject::VudParseProject()
{
    GetScanner().switches().aspectKeywords = true;
}

bool VudParseProject::Init(int argc, char** argv, bool /*async*/)
{
    // The base class gets false whatever the caller passes as the third argument.
    if (!ParseProject::Init(argc, argv, false))
        return false;
    OnInit();
    return true;
}

void VudParseProject::OnInit()
{
    m_Templates.Init(GetTemplateDir());
}

Str VudParseProject::GetTemplateDir() const
{
    return File::ExtractFilePath(GetProgramPath()) + "/codetemplates";
}

bool VudParseProject::AddPath(const char* equationPath)
{
    const Config& config = *Config::GetInstance();
    if (!m_LayerStack.LoadEquation(equationPath))
        return false;
    // Either switch has the equation files transformed, so m_bEqOnly needs no m_bEq beside it.
    if ((config.m_bEq || config.m_bEqOnly) && !m_LayerStack.TransformEquationFiles())
        return false;
    if (!config.m_bEqOnly)
        for (Layer* layer : m_LayerStack)
            AddFiles(*layer);
    return true;
}

void VudParseProject::AddFiles(Layer& layer)
{
    for (const Str& path : layer.GetModuleFiles()) {
        Module& module = *AddFile(path);
        if (layer.HasModule(module))
            ErrorLog::OnWarning("ignoring a second module of this name in the layer", path);
        layer.AddModule(module);
    }
}

bool VudParseProject::ParseFiles()
{
    // The joined equation files are all that such a run makes, so the files and the record of an earlier product go,
    // as after any run that builds everything anew.
    if (Config::GetInstance()->m_bEqOnly) {
        m_LayerStack.GetOutputFolder().DeleteOldFiles();
        return true;
    }
    PrepareParse();
    if (!m_LayerStack.Parse(true))
        SetError();
    return !Error();
}

void VudParseProject::PrepareParse()
{
    m_LayerStack.PrepareParse();
    m_LayerStack.GetRebuildPlan().Prepare(GetProgramPath(), GetTemplateDir());
    // Until here, and throughout an equation-only run, the flag keeps its initial true.
    m_bRebuildAll = HasEquationOrAppChanged();
}

bool VudParseProject::HasEquationOrAppChanged()
{
    const RebuildPlan& plan = m_LayerStack.GetRebuildPlan();
    if (!plan.HasSetupChanged() && !plan.HasToolChanged())
        return false;
    // Where both have changed, the message names only the equation.
    std::printf("%s changed after %ld.. rebuilding complete sources\n", plan.HasSetupChanged() ? "equation" : "vesk",
                m_LayerStack.GetLastTransformTime());
    return true;
}
