#pragma once

#include "composer/LayerStack.h"
#include "composer/transform/Templates.h"
#include "parser/project/ParseProject.h"

/// The build driver: the parser's project together with the layer stack and the code templates.
/// A build is Init, AddPath with the equation file, and Parse.
class VudParseProject : public ParseProject {
public:
    /// Made on the first call. It lives until DestroyInstance, which a process that is about to end need not call.
    static VudParseProject* GetInstance();
    static void DestroyInstance();

    bool Init(int argc, char** argv, bool async) override;
    /// Loads the equation and files the modules of its layers under their classes.
    virtual bool AddPath(const char* equationPath);
    void AddFiles(Layer& layer);
    /// The whole build. False when a class fails to parse.
    bool ParseFiles() override;

    LayerStack& GetLayerStack() { return m_LayerStack; }
    Templates& GetTemplates() { return m_Templates; }
    Str GetEquationName() const { return m_LayerStack.GetEquationName(); }
    bool IsRebuildAll() const { return m_bRebuildAll; }

private:
    VudParseProject();

    void OnInit();
    Str GetTemplateDir() const;
    void PrepareParse();
    bool HasEquationOrAppChanged();

    static VudParseProject* m_pInstance;

    Templates m_Templates;
    LayerStack m_LayerStack;
    bool m_bRebuildAll = true;
};
